/*
 * Keeps a completion and its target together until the completion has run or the request is
 * destroyed.
 */
#include "engine/net/http_request.h"

namespace engine {

void HttpRequest::setCompletion(Ref* target, Completion completion) {
    // Retained before the old target is released, so setting the same target again cannot destroy
    // it in between.
    if (target) target->retain();
    releaseIfSet(target_);
    target_ = target;
    completion_ = std::move(completion);
}

void HttpRequest::complete(HttpClient* client, HttpResponse* response) {
    // Taken out first, so a second complete() finds nothing to run.
    Completion completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion(client, response);
    releaseIfSet(target_);
}

HttpRequest::~HttpRequest() { releaseIfSet(target_); }

}  // namespace engine
