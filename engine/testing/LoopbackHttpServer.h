#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/testing/TestCertificates.h"

namespace engine::testing {

// An HTTP(S) server on 127.0.0.1 at a free port, on its own thread, for tests. Handlers run on
// the server's thread; every public function is thread-safe.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  // as sent, query included
        std::string path;    // target without the query
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // The first header of that name (case-insensitive), or "".
        std::string header(const std::string& name) const;
        bool hasHeader(const std::string& name) const;
    };
    struct Reply {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        double delaySeconds = 0;         // wait before answering, without blocking others
        bool dropWithoutAnswer = false;  // close the connection instead of answering
        bool chunked = false;            // send the body without announcing its length
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit LoopbackHttpServer(bool tls, ServerIdentity identity = ServerIdentity::Localhost);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT".
    std::string url() const { return urlWithHost("127.0.0.1"); }
    // The same port under another host name, such as "localhost".
    std::string urlWithHost(const std::string& host) const;
    unsigned short port() const { return port_; }

    // Unknown method and path pairs answer 404.
    void on(const std::string& method, const std::string& path, Handler handler);
    // The requests received since the last call, in order: what is read is taken. The server
    // keeps at most that many unread requests (enough for a whole battle), dropping the oldest.
    static constexpr std::size_t kDefaultKeptRequests = 100000;
    std::vector<Request> requests();
    void keepAtMost(std::size_t requests);
    // Closes every connection and joins the thread; safe to call twice.
    void stop();

    // Server internals; public only for the connection code in the implementation file.
    Reply answer(Request request);
    class Impl;

private:
    bool tls_;
    unsigned short port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    std::deque<Request> requests_;
    std::size_t keptRequests_ = kDefaultKeptRequests;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::testing
