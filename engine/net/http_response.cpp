/*
 * Holds a reference to the request for the response's whole life; the request must not be null.
 */
#include "engine/net/http_response.h"

#include "engine/net/http_request.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request, HttpResult result) : request_(request), result_(std::move(result)) {
    request_->retain();
}

HttpResponse::~HttpResponse() { request_->release(); }

}  // namespace engine
