#pragma once

#include <functional>
#include <string>

#include "engine/base/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// An HTTP GET to hand to the HttpClient. Set it up completely before sending;
// the client keeps it until its completion has run.
class HttpRequest : public Ref {
public:
    using Completion = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& url() const { return url_; }

    // Only a label for the completion.
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& tag() const { return tag_; }

    // The target (may be null) is retained until the completion has run, so a
    // screen that is gone by then still receives it.
    void setCompletion(Ref* target, Completion completion);
    Ref* target() const { return target_; }

    // Run by the client on the engine thread, once; lets go of the target after.
    void complete(HttpClient* client, HttpResponse* response);

protected:
    ~HttpRequest() override;

private:
    std::string url_;
    std::string tag_;
    Ref* target_ = nullptr;
    Completion completion_;
};

}  // namespace engine
