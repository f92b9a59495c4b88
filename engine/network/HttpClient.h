#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace engine::network {

class HttpRequest;
class CurlTransfer;
class CookieStore;
class TransferThreads;
struct TransferOutcome;

// Sends HTTP(S) requests on libcurl, each on a thread of its own from the moment it is sent (a
// thread an earlier request left idle, or a new one), so requests run concurrently and answers
// arrive in the order they finish; the connections of earlier requests are reused. Completions run on the main thread (frame step 2).
// The client retains each request until its callback has run. Main thread only.
class HttpClient {
public:
    static HttpClient* getInstance();
    // Aborts the transfers in flight, joins their threads and releases their requests; no
    // callback runs afterwards, not even one already posted to the main queue.
    static void destroyInstance();

    // Seconds; they hold for every later request.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // The whole transfer, connect included.
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }
    // The longest answer body a request accepts; a longer one fails the request as if no answer
    // had arrived (response code -1). Holds for every later request.
    static constexpr std::size_t kDefaultMaxResponseSize = 64u * 1024 * 1024;
    void setMaxResponseSize(std::size_t bytes) { maxResponseSize_ = bytes; }
    std::size_t getMaxResponseSize() const { return maxResponseSize_; }
    // When on, every later request shares one in-memory cookie store.
    void enableCookies(bool enable);
    bool isCookieEnabled() const { return cookiesEnabled_; }

    void send(HttpRequest* request);
    void sendImmediate(HttpRequest* request);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();
    void start(HttpRequest* request);
    void finish(std::uint64_t id, TransferOutcome outcome);
    void abortAll();
    static void deliver(std::uint64_t generation, std::uint64_t id, TransferOutcome outcome);

    static HttpClient* instance_;
    const std::uint64_t generation_;
    int connectTimeout_ = 30;
    int readTimeout_ = 60;
    std::size_t maxResponseSize_ = kDefaultMaxResponseSize;
    bool cookiesEnabled_ = false;
    std::unique_ptr<CookieStore> cookies_;
    std::atomic<bool> aborting_{false};
    std::uint64_t nextId_ = 1;
    std::unique_ptr<TransferThreads> threads_;
    std::map<std::uint64_t, HttpRequest*> inFlight_;
};

}  // namespace engine::network
