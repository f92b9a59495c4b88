#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Ref::*)(HttpClient*, HttpResponse*);
using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

// One HTTP request: what to send and whom to tell. Main thread only. The request retains the
// target of a member callback (from setResponseCallback until it is replaced or the request is
// destroyed), so an owner may let go of itself while its request is in flight.
class HttpRequest : public Ref {
public:
    enum class Type { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

    HttpRequest() = default;
    ~HttpRequest() override;

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setRequestData(const char* data, std::size_t length);
    const std::vector<char>& getRequestData() const { return data_; }
    std::size_t getRequestDataSize() const { return data_.size(); }
    // Each entry is one "Name: value" line.
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // Each form replaces the other.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(HttpResponseCallback callback);
    Ref* getTarget() const { return target_; }
    SEL_HttpResponse getSelector() const { return selector_; }
    const HttpResponseCallback& getCallback() const { return callback_; }

private:
    void releaseTarget();

    std::string url_;
    Type type_ = Type::GET;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    Ref* target_ = nullptr;
    SEL_HttpResponse selector_ = nullptr;
    HttpResponseCallback callback_;
};

}  // namespace engine::network

#define httpresponse_selector(selector) static_cast<engine::network::SEL_HttpResponse>(&selector)
