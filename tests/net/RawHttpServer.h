#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A loopback HTTP server that writes scripted raw bytes, so that tests can send answers no
// well-behaved server would (a body shorter than its Content-Length, then a closed connection).
// Each path answers its scripted replies in order, the last one for every later request; one
// request per connection. Unknown paths answer 404.
class RawHttpServer {
public:
    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    // "http://127.0.0.1:PORT"
    std::string url() const;
    void script(const std::string& path, std::vector<std::string> rawReplies);
    int requestCount(const std::string& path) const;

    // A complete 200 answer with the body.
    static std::string ok(const std::string& body);
    // A 200 answer that announces `announced` bytes but carries only the body.
    static std::string truncated(const std::string& body, std::size_t announced);

private:
    void acceptLoop();
    void serve(int connection);
    std::string replyFor(const std::string& path);

    int listener_ = -1;
    unsigned short port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> scripts_;
    std::map<std::string, int> counts_;
    std::thread thread_;
};
