/*
 * Stores a request's body and its callback, keeping at most one of the two callback forms and one
 * retained target.
 */
#include "engine/network/HttpRequest.h"

namespace engine::network {

HttpRequest::~HttpRequest() { releaseTarget(); }

void HttpRequest::setRequestData(const char* data, std::size_t length) {
    if (data == nullptr) length = 0;
    data_.assign(data, data + length);
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    // Retained before the old target is released, so setting the same target again cannot destroy
    // it in between.
    if (target != nullptr) target->retain();
    releaseTarget();
    target_ = target;
    selector_ = selector;
    callback_ = nullptr;
}

void HttpRequest::setResponseCallback(HttpResponseCallback callback) {
    releaseTarget();
    selector_ = nullptr;
    callback_ = std::move(callback);
}

void HttpRequest::releaseTarget() {
    Ref* old = target_;
    target_ = nullptr;
    if (old != nullptr) old->release();
}

}  // namespace engine::network
