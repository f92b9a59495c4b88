// Asio's thread fences draw a -Wtsan warning from GCC in ThreadSanitizer builds. The warning is
// tied to where <atomic> is first read, so this comes before every include.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wtsan"
#endif

#include "engine/testing/LoopbackHttpServer.h"

#include <iterator>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <optional>
#include <type_traits>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

namespace engine::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts are needed because std::tolower is undefined for negative char values.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Copies the message into plain strings, which stay valid when the session reads its next request.
// A target "/a?x=1" gives the path "/a"; without a '?' find returns npos and substr keeps the
// whole target.
LoopbackHttpServer::Request record(const http::request<http::string_body>& message) {
    LoopbackHttpServer::Request request;
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    request.path = request.target.substr(0, request.target.find('?'));
    for (const auto& field : message) {
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    request.body = message.body();
    return request;
}

// One connection: (TLS handshake,) then requests answered one after another.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
public:
    // The timer takes its executor from stream_, the member, because the parameter has been moved
    // from by then. This relies on stream_ being declared before timer_.
    Session(Stream stream, LoopbackHttpServer& owner)
        : stream_(std::move(stream)), timer_(stream_.get_executor()), owner_(owner) {}

    // Separate from the constructor because shared_from_this() works only once a shared_ptr owns
    // the session.
    void start() {
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            read();
        } else {
            // Each pending operation holds `self`. That is all that keeps a session alive: when a
            // handler returns without starting another operation, the session is destroyed.
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code error) {
                                        if (error) return self->close();
                                        self->read();
                                    });
        }
    }

private:
    void read() {
        // A parser serves one message only, so every request on a kept-alive connection gets a new
        // one. buffer_ is kept, since it may already hold the start of the next request.
        parser_.emplace();
        parser_->body_limit(kBodyLimit);
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                             // This is also the normal way out, when the client closes a
                             // kept-alive connection. A body over kBodyLimit, 16 MiB, ends here
                             // too.
                             if (error) return self->close();
                             self->message_ = self->parser_->release();
                             self->onRequest();
                         });
    }

    void onRequest() {
        // The handler runs inside this call, on the only server thread, so a slow one holds up the
        // other connections. A wait belongs in delaySeconds, which uses the timer.
        reply_ = owner_.answer(record(message_));
        if (reply_.delaySeconds <= 0) return respond();
        timer_.expires_after(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(reply_.delaySeconds)));
        timer_.async_wait([self = this->shared_from_this()](beast::error_code error) {
            if (error) return self->close();
            self->respond();
        });
    }

    void respond() {
        // Tested after the delay, so a reply can combine both: hold the request for a while, then
        // hang up.
        if (reply_.dropWithoutAnswer) return close();
        // The response is reused on a kept-alive connection; without the reset, headers of the
        // previous answer would be sent again.
        response_ = {};
        response_.version(message_.version());
        // The numeric overload also takes status codes that have no named constant.
        response_.result(static_cast<unsigned>(reply_.status));
        // insert adds a field where set would replace it, so a name given twice, such as
        // Set-Cookie, is sent twice.
        for (const auto& [name, value] : reply_.headers) response_.insert(name, value);
        response_.body() = reply_.body;
        response_.keep_alive(message_.keep_alive());
        // Derives the Content-Length from the body, so the body must be set by now. Switching to
        // chunked afterwards removes that length again.
        response_.prepare_payload();
        if (reply_.chunked) response_.chunked(true);
        // response_ is a member because the write refers to it until its handler runs.
        http::async_write(stream_, response_,
                          [self = this->shared_from_this()](beast::error_code error, std::size_t) {
                              // keep_alive was copied from the request, so the client decides
                              // whether the connection goes on to another read.
                              if (error || !self->response_.keep_alive()) return self->close();
                              self->read();
                          });
    }

    void close() {
        beast::error_code ignored;
        // Errors are ignored because the peer may already have closed its end.
        beast::get_lowest_layer(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(stream_).socket().close(ignored);
    }

    Stream stream_;
    asio::steady_timer timer_;
    LoopbackHttpServer& owner_;
    static constexpr std::uint64_t kBodyLimit = 16 * 1024 * 1024;

    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::request<http::string_body> message_;
    http::response<http::string_body> response_;
    LoopbackHttpServer::Reply reply_;
};

}  // namespace

// Owns the listener, the io_context and the one thread that runs it. Sessions live on that thread
// only, so they need no locks; what they share with test threads goes through the owner's mutex.
class LoopbackHttpServer::Impl {
public:
    Impl(LoopbackHttpServer& owner, bool tls, ServerIdentity identity, unsigned short port)
        : owner_(owner), tls_(tls), io_(std::make_unique<asio::io_context>()) {
        if (tls_) TestCertificates::get().configureServer(ssl_, identity);
        acceptor_.emplace(*io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        // Port 0 asks the system for a free port, so the real number is known only after the bind.
        port_ = acceptor_->local_endpoint().port();
        // Queued before the thread starts, because run() returns at once when it has no work.
        accept();
        thread_ = std::thread([this] { io_->run(); });
    }

    ~Impl() { stop(); }

    unsigned short port() const { return port_; }

    // The joinable test makes a second call do nothing. Must not be called from a handler, where
    // the server thread would try to join itself.
    void stop() {
        if (!thread_.joinable()) return;
        io_->stop();
        thread_.join();
        // Destroying the context drops every pending operation and with it each connection.
        acceptor_.reset();
        io_.reset();
    }

private:
    void accept() {
        acceptor_->async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) return;
            owner_.countConnection();
            // As a production server does: without it the last short record of an answer waits for
            // the client's delayed acknowledgement, up to 40 ms.
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            if (tls_) {
                // The temporary shared_ptr is enough: start() puts a copy into the handler of its
                // first operation.
                std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
                    beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), ssl_), owner_)
                    ->start();
            } else {
                std::make_shared<Session<beast::tcp_stream>>(beast::tcp_stream(std::move(socket)), owner_)->start();
            }
            // Each accept takes one client, so the next one is queued here.
            accept();
        });
    }

    LoopbackHttpServer& owner_;
    bool tls_;
    // TLS sessions refer to this context; stop() destroys them with io_ while it still exists.
    asio::ssl::context ssl_{asio::ssl::context::tls_server};
    std::unique_ptr<asio::io_context> io_;
    std::optional<tcp::acceptor> acceptor_;
    unsigned short port_ = 0;
    std::thread thread_;
};

std::string LoopbackHttpServer::Request::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return "";
}

// Tells a header with an empty value from an absent one, for which header() gives "" as well.
bool LoopbackHttpServer::Request::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& entry) { return equalsIgnoringCase(entry.first, name); });
}

// impl_ is declared last, so the mutex and the maps exist before its thread can call answer(). The
// port is copied, which keeps port() and the URLs usable after stop().
LoopbackHttpServer::LoopbackHttpServer(bool tls, ServerIdentity identity, unsigned short port)
    : tls_(tls), impl_(std::make_unique<Impl>(*this, tls, identity, port)) {
    port_ = impl_->port();
}

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

std::string LoopbackHttpServer::urlWithHost(const std::string& host) const {
    return std::string(tls_ ? "https://" : "http://") + host + ":" + std::to_string(port_);
}

void LoopbackHttpServer::on(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second handler for the same pair replaces the first, also while the server runs.
    handlers_[{method, path}] = std::move(handler);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Request> taken(std::make_move_iterator(requests_.begin()), std::make_move_iterator(requests_.end()));
    requests_.clear();
    return taken;
}

void LoopbackHttpServer::keepAtMost(std::size_t requests) {
    std::lock_guard<std::mutex> lock(mutex_);
    keptRequests_ = requests;
    while (requests_.size() > keptRequests_) requests_.pop_front();
}

void LoopbackHttpServer::stop() { impl_->stop(); }

LoopbackHttpServer::Reply LoopbackHttpServer::answer(Request request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the lookup, so that requests answered with 404 show up in requests()
        // too.
        requests_.push_back(request);
        // One pop is enough, because the queue was within the limit before this push.
        if (requests_.size() > keptRequests_) requests_.pop_front();
        // Looked up by path, so "/a?x=1" reaches the handler for "/a".
        auto found = handlers_.find({request.method, request.path});
        if (found != handlers_.end()) handler = found->second;
    }
    if (!handler) return Reply{404, {}, "not found", 0, false};
    // Called on a copy and without the lock, so that a handler may itself call on() or requests()
    // without a deadlock.
    return handler(request);
}

}  // namespace engine::testing
