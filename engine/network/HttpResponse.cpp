/*
 * Ties the request's lifetime to its response: retained on construction and released on
 * destruction, with null allowed.
 */
#include "engine/network/HttpResponse.h"

#include "engine/network/HttpRequest.h"

namespace engine::network {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_ != nullptr) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_ != nullptr) request_->release();
}

}  // namespace engine::network
