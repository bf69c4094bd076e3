#pragma once

#include <cstddef>
#include <string>

#include "engine/base/ref.h"

namespace engine {

class HttpRequest;

// What a transfer produced, filled in on the client's worker thread.
struct HttpResult {
    // At most this much of a body is kept; the rest is read and dropped.
    static constexpr size_t kBodyLimit = 64 * 1024;

    // True when the exchange completed and a status arrived, whatever the
    // status: a 404 is a completed exchange. False for refused connections,
    // timeouts and other transport failures, with the reason in error.
    bool completed = false;
    int statusCode = 0;
    std::string error;
    std::string body;
};

// The response handed to a request's completion; it holds its request.
class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, HttpResult result);

    HttpRequest* request() const { return request_; }
    bool succeeded() const { return result_.completed; }
    int statusCode() const { return result_.statusCode; }
    const std::string& errorText() const { return result_.error; }
    const std::string& body() const { return result_.body; }

protected:
    ~HttpResponse() override;

private:
    HttpRequest* request_;
    HttpResult result_;
};

}  // namespace engine
