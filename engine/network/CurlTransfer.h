#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <curl/curl.h>

namespace engine::network {

class HttpRequest;
class CookieStore;

// The result of one transfer, handed from its worker thread to the main thread.
struct TransferOutcome {
    long responseCode = -1;  // -1 unless a complete answer arrived
    std::vector<char> body;
    std::vector<char> header;
    std::string error;
    std::size_t maxBodyBytes = 0;  // the cap the body is held to while it arrives
    bool bodyTooLong = false;      // the transfer was stopped at the cap
};

// Everything one request needs, copied on the main thread so that the worker thread never
// touches the request itself; run() then performs the transfer on the worker.
class CurlTransfer {
public:
    struct Settings {
        int connectTimeoutSeconds;
        int totalTimeoutSeconds;
        std::string caBundle;           // empty: the system bundle
        CookieStore* cookies;           // null: no cookies
        const std::atomic<bool>* abort; // set: stop as soon as curl reports progress
        std::size_t maxBodyBytes;       // a longer answer fails the transfer
    };

    CurlTransfer(const HttpRequest& request, Settings settings);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Performs the transfer on the calling thread's easy handle.
    TransferOutcome run();
    // Scheme and host only, for log lines; made when a line needs it.
    std::string logTarget() const { return schemeAndHost(url_); }

private:
    bool configure(CURL* easy, curl_slist*& headers, char* errorBuffer);
    void configureMethod(CURL* easy);
    void recordFailure(CURLcode result, const char* errorBuffer);
    static std::string schemeAndHost(const std::string& url);
    static size_t appendBody(char* data, size_t size, size_t count, void* outcome);
    static size_t appendHeader(char* data, size_t size, size_t count, void* outcome);
    static int progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

    std::string url_;
    int type_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    Settings settings_;
    TransferOutcome outcome_;
};

}  // namespace engine::network
