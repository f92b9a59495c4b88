#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine::network {

class HttpRequest;

// What came back for one request; handed to its callback on the main thread. It retains its
// request.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    // The HTTP status, or -1 when no complete answer arrived (connection failure, time-out,
    // TLS failure, aborted transfer).
    long getResponseCode() const { return responseCode_; }
    // A 2xx answer arrived.
    bool isSucceed() const { return responseCode_ >= 200 && responseCode_ < 300; }
    std::vector<char>* getResponseData() { return &data_; }
    // The raw header lines of the answer, status line included.
    std::vector<char>* getResponseHeader() { return &header_; }
    const std::string& getErrorBuffer() const { return errorBuffer_; }

    void setResponseCode(long code) { responseCode_ = code; }
    void setResponseData(std::vector<char> data) { data_ = std::move(data); }
    void setResponseHeader(std::vector<char> header) { header_ = std::move(header); }
    void setErrorBuffer(const std::string& error) { errorBuffer_ = error; }

private:
    HttpRequest* request_;
    long responseCode_ = -1;
    std::vector<char> data_;
    std::vector<char> header_;
    std::string errorBuffer_;
};

}  // namespace engine::network
