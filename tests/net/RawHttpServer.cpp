/*
 * Answers HTTP requests on a loopback socket with bytes chosen by the test. One background thread
 * polls, accepts and serves a connection to its end before taking the next, while the test's own
 * thread fills the scripts and reads the counts; the mutex guards both maps. The constructor knows
 * the port before it starts the thread, and the destructor joins the thread before it closes the
 * listener.
 */
#include "tests/net/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

RawHttpServer::RawHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname below reads back which one, for url().
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { acceptLoop(); });
}

RawHttpServer::~RawHttpServer() {
    stopping_ = true;
    thread_.join();
    ::close(listener_);
}

std::string RawHttpServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

void RawHttpServer::script(const std::string& path, std::vector<std::string> rawReplies) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[path] = std::move(rawReplies);
}

int RawHttpServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = counts_.find(path);
    return found == counts_.end() ? 0 : found->second;
}

std::string RawHttpServer::ok(const std::string& body) { return truncated(body, body.size()); }

std::string RawHttpServer::truncated(const std::string& body, std::size_t announced) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n\r\n" + body;
}

void RawHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms timeout brings an idle loop back to the stopping_ check; a blocking accept
        // would hold up the destructor's join.
        if (::poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection >= 0) {
            serve(connection);
        }
    }
}

void RawHttpServer::serve(int connection) {
    std::string request;
    char buffer[4096];
    // recv may deliver the head in pieces, so they are collected up to the blank line.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
        if (received <= 0) {
            ::close(connection);
            return;
        }
        request.append(buffer, static_cast<std::size_t>(received));
    }
    // From "GET /a HTTP/1.1" this takes "/a", the text between the first two spaces.
    const std::size_t pathStart = request.find(' ') + 1;
    const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    const std::string reply = replyFor(path);
    ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

std::string RawHttpServer::replyFor(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The first request gets index 0; unscripted paths are counted too.
    const int index = counts_[path]++;
    auto found = scripts_.find(path);
    if (found == scripts_.end() || found->second.empty()) {
        return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    const std::vector<std::string>& replies = found->second;
    // With two replies, requests 0, 1 and 2 get replies 0, 1 and 1.
    return replies[std::min<std::size_t>(static_cast<std::size_t>(index), replies.size() - 1)];
}
