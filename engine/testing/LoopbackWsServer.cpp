#include "engine/testing/LoopbackWsServer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace engine::testing {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

// One accepted client: (TLS handshake,) upgrade, then reads, and writes and closes in order.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(LoopbackWsServer::Impl& server, tcp::socket socket, asio::ssl::context* tls);
    void start();
    void enqueueText(std::string text);
    void enqueueClose(int code);
    void drop();

    // Guarded by the server's mutex.
    std::string requestedProtocols;
    std::string requestPath;
    // Set once the connection is over. The object stays in the client list, so its index and close
    // code can still be read.
    bool ended = false;
    // Stays 0 when the connection ended without a close frame from the peer.
    int closeCode = 0;
    // Texts asked for and not written yet; any thread.
    std::atomic<std::size_t> unsent{0};

private:
    // An entry of the write queue: code counts only for a close, text only for a message.
    struct Outgoing {
        bool close = false;
        int code = 0;
        std::string text;
    };
    using PlainStream = websocket::stream<beast::tcp_stream>;
    using TlsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    // Runs the visitor on the stream in use. The two stream types share no base, so visitors are
    // generic lambdas that must be valid for both.
    template <class Visitor>
    void withStream(Visitor&& visit) {
        if (tls_) {
            visit(*tls_);
        } else {
            visit(*plain_);
        }
    }
    void accept();
    void upgrade();
    void onAccepted(const error_code& ec);
    void read();
    void onRead(const error_code& ec);
    void enqueue(Outgoing item);
    void writeNext();
    void end(int code);

    LoopbackWsServer::Impl& server_;
    // The constructor fills exactly one of these two, and it stays that one.
    std::optional<PlainStream> plain_;
    std::optional<TlsStream> tls_;
    beast::flat_buffer buffer_;
    http::request<http::empty_body> upgradeRequest_;
    std::deque<Outgoing> outgoing_;
    // True while a write is under way, as a WebSocket stream allows only one at a time. It is also
    // left true after a close.
    bool writing_ = false;
    // -1 until registerClient() assigns the position in the client list.
    int index_ = -1;
};

}  // namespace

class LoopbackWsServer::Impl {
public:
    Impl(bool tls, ServerIdentity identity);
    ~Impl();

    std::shared_ptr<Connection> client(int index) const;
    void registerClient(const std::shared_ptr<Connection>& connection, int& index);
    void recordMessage(int index, const std::string& text);
    void recordEnd(Connection& connection, int code);
    void recordRequest(Connection& connection, const std::string& offered, const std::string& path);
    void stopListening();

    std::optional<asio::ssl::context> sslContext;  // outlives the connections
    asio::io_context io;
    // Keeps run() from returning when nothing is pending, such as after stopListening(), so that
    // posted work is still carried out.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    tcp::acceptor acceptor;
    unsigned short port = 0;
    bool tls = false;
    // Atomic because tests set it while the server thread reads it.
    std::atomic<bool> stall{false};

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // A client's index is its position here. Nothing is removed before the destructor, so an index
    // stays valid after its connection has ended.
    std::vector<std::shared_ptr<Connection>> clients;
    // The texts received and not yet read, with their client, oldest first.
    std::deque<std::pair<int, std::string>> frames;
    std::size_t keptFrames = LoopbackWsServer::kDefaultKeptFrames;
    // How many clients waitForClient() has handed out, which is also the index it returns next.
    int returnedClients = 0;
    LoopbackWsServer::MessageHandler handler;

private:
    void acceptNext();

    // Holding the sockets keeps them open, so the client sees a connection on which nobody
    // answers.
    std::vector<std::shared_ptr<tcp::socket>> stalled_;  // server thread only
    std::thread thread_;
};

Connection::Connection(LoopbackWsServer::Impl& server, tcp::socket socket, asio::ssl::context* tls) : server_(server) {
    if (tls) {
        tls_.emplace(std::move(socket), *tls);
    } else {
        plain_.emplace(std::move(socket));
    }
}

void Connection::start() {
    if (!tls_) return accept();
    tls_->next_layer().async_handshake(asio::ssl::stream_base::server, [self = shared_from_this()](const error_code& ec) {
        // A failure before registration is recorded on a connection that has no index, so tests
        // see no client at all.
        if (ec) return self->end(0);
        self->accept();
    });
}

void Connection::accept() {
    withStream([this](auto& ws) {
        // The upgrade request is read here, on the layer below the WebSocket, so that its path and
        // protocols can be recorded before it is answered.
        http::async_read(ws.next_layer(), buffer_, upgradeRequest_, [self = shared_from_this()](const error_code& ec, std::size_t) {
            if (ec) return self->end(0);
            self->upgrade();
        });
    });
}

// Answers the upgrade, accepting the first sub-protocol the client offered.
void Connection::upgrade() {
    const std::string offered(upgradeRequest_[http::field::sec_websocket_protocol]);
    // Comes before registration, so that both values are in place once a test can learn the index.
    server_.recordRequest(*this, offered, std::string(upgradeRequest_.target()));
    withStream([this, offered](auto& ws) {
        if (!offered.empty()) {
            // Adds the chosen protocol to the upgrade response. An offer of "chat, v2" is answered
            // with "chat"; without a comma the whole offer is taken.
            ws.set_option(websocket::stream_base::decorator(
                [chosen = offered.substr(0, offered.find(','))](websocket::response_type& response) {
                    response.set(http::field::sec_websocket_protocol, chosen);
                }));
        }
        ws.async_accept(upgradeRequest_, [self = shared_from_this()](const error_code& ec) { self->onAccepted(ec); });
    });
}

void Connection::onAccepted(const error_code& ec) {
    if (ec) return end(0);
    // Must come before read(), because onRead() passes index_ on with each message.
    server_.registerClient(shared_from_this(), index_);
    read();
}

void Connection::read() {
    withStream([this](auto& ws) {
        ws.async_read(buffer_, [self = shared_from_this()](const error_code& ec, std::size_t) { self->onRead(ec); });
    });
}

void Connection::onRead(const error_code& ec) {
    if (ec) {
        int code = 0;
        // Only a proper close carries a code from the peer; any other read error is recorded as 0.
        if (ec == websocket::error::closed) withStream([&code](auto& ws) { code = ws.reason().code; });
        return end(code);
    }
    const std::string text = beast::buffers_to_string(buffer_.data());
    // Without this the next message would be appended to the one just read.
    buffer_.consume(buffer_.size());
    // The test's handler runs inside this call, so the next read starts only after it returns.
    server_.recordMessage(index_, text);
    read();
}

void Connection::enqueueText(std::string text) { enqueue(Outgoing{false, 0, std::move(text)}); }

void Connection::enqueueClose(int code) { enqueue(Outgoing{true, code, {}}); }

// Runs on the server thread only. When a write is under way the item just waits; the completion of
// that write picks it up.
void Connection::enqueue(Outgoing item) {
    outgoing_.push_back(std::move(item));
    if (!writing_) writeNext();
}

void Connection::writeNext() {
    if (outgoing_.empty()) return;
    writing_ = true;
    withStream([this](auto& ws) {
        // The item stays at the front until its write is done, because the buffer refers to its
        // text. Appending to a deque leaves that reference valid.
        const Outgoing& item = outgoing_.front();
        if (item.close) {
            // Nothing goes out after a close frame.
            ws.async_close(static_cast<websocket::close_code>(item.code), [self = shared_from_this()](const error_code&) {});
            // writing_ stays true here, and that is what holds back later items: enqueue() no
            // longer starts a write, and their texts remain counted in unsent.
            return;
        }
        ws.text(true);
        ws.async_write(asio::buffer(item.text), [self = shared_from_this()](const error_code& ec, std::size_t) {
            self->writing_ = false;
            // Removed before writeNext(), which would otherwise send the same text again.
            self->outgoing_.pop_front();
            // After a failed write the text stays counted as unsent, and the queue is not
            // continued from here.
            if (!ec) --self->unsent;
            if (!ec) self->writeNext();
        });
    });
}

// Closes the TCP socket without a close frame. The pending read then fails, and the connection
// ends with code 0.
void Connection::drop() {
    withStream([](auto& ws) {
        error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    });
}

void Connection::end(int code) { server_.recordEnd(*this, code); }

LoopbackWsServer::Impl::Impl(bool useTls, ServerIdentity identity)
    : work(asio::make_work_guard(io)), acceptor(io), tls(useTls) {
    if (tls) {
        sslContext.emplace(asio::ssl::context::tls_server);
        if (!TestCertificates::get().configureServer(*sslContext, identity)) {
            std::fprintf(stderr, "LoopbackWsServer: could not load the test certificate\n");
        }
    }
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    error_code ec;
    acceptor.open(endpoint.protocol(), ec);
    // Each step runs only if the ones before it succeeded, so ec keeps the first error. After a
    // failure the port stays 0.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        std::fprintf(stderr, "LoopbackWsServer: cannot listen on 127.0.0.1: %s\n", ec.message().c_str());
    } else {
        port = acceptor.local_endpoint().port();
        acceptNext();
    }
    // Started even when listening failed: the work guard keeps it running, so stopListening() can
    // still finish its wait.
    thread_ = std::thread([this] { io.run(); });
}

LoopbackWsServer::Impl::~Impl() {
    work.reset();
    io.stop();
    // The containers below are cleared only after the join, as the server thread may use them
    // until then.
    if (thread_.joinable()) thread_.join();
    clients.clear();
    stalled_.clear();
    // The io_context's destructor destroys the connections its handlers still hold.
}

void LoopbackWsServer::Impl::acceptNext() {
    acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
        if (ec) {
            // A closed acceptor, as after stopListening(), ends the loop; after other errors it
            // goes on accepting.
            if (acceptor.is_open()) acceptNext();
            return;
        }
        // Decided once per connection. Sockets already held stay stalled when the switch is turned
        // off again.
        if (stall) {
            stalled_.push_back(std::make_shared<tcp::socket>(std::move(socket)));
        } else {
            std::make_shared<Connection>(*this, std::move(socket), tls ? &*sslContext : nullptr)->start();
        }
        acceptNext();
    });
}

std::shared_ptr<Connection> LoopbackWsServer::Impl::client(int index) const {
    std::lock_guard<std::mutex> lock(mutex);
    // Covers the -1 that waitForClient() returns on a timeout; the public calls then do nothing or
    // return a default.
    if (index < 0 || index >= static_cast<int>(clients.size())) return nullptr;
    return clients[static_cast<std::size_t>(index)];
}

void LoopbackWsServer::Impl::registerClient(const std::shared_ptr<Connection>& connection, int& index) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // `index` refers to the connection's own index_, so this line also tells the connection
        // its number.
        index = static_cast<int>(clients.size());
        clients.push_back(connection);
    }
    changed.notify_all();
}

void LoopbackWsServer::Impl::recordMessage(int index, const std::string& text) {
    LoopbackWsServer::MessageHandler reply;
    {
        std::lock_guard<std::mutex> lock(mutex);
        frames.emplace_back(index, text);
        // One pop is enough, because the queue was within the limit before this text was added.
        if (frames.size() > keptFrames) frames.pop_front();
        reply = handler;
    }
    changed.notify_all();
    // Called on a copy and after the lock is released, because a handler that answers with send()
    // locks the same mutex.
    if (reply) reply(index, text);
}

void LoopbackWsServer::Impl::recordEnd(Connection& connection, int code) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        connection.ended = true;
        connection.closeCode = code;
    }
    changed.notify_all();
}

void LoopbackWsServer::Impl::recordRequest(Connection& connection, const std::string& offered, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex);
    connection.requestedProtocols = offered;
    connection.requestPath = path;
}

// The acceptor belongs to the server thread, so it is closed there while the caller waits; that
// wait also keeps `closed` alive for the posted work. Must not be called from a message handler,
// which would block the very thread it waits for. Clients already connected stay connected.
void LoopbackWsServer::Impl::stopListening() {
    std::promise<void> closed;
    asio::post(io, [this, &closed] {
        error_code ignored;
        acceptor.close(ignored);
        closed.set_value();
    });
    closed.get_future().wait();
}

LoopbackWsServer::LoopbackWsServer(bool tls, ServerIdentity identity) : impl_(std::make_unique<Impl>(tls, identity)) {}

LoopbackWsServer::~LoopbackWsServer() = default;

std::string LoopbackWsServer::urlWithHost(const std::string& host) const {
    return std::string(impl_->tls ? "wss://" : "ws://") + host + ":" + std::to_string(impl_->port) + "/";
}

unsigned short LoopbackWsServer::port() const { return impl_->port; }

// Hands out each client once, in order of registration: with two connected, the calls return 0 and
// 1, and a third waits for a new client or returns -1.
int LoopbackWsServer::waitForClient(double realSeconds) {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    const bool arrived = impl_->changed.wait_for(lock, std::chrono::duration<double>(realSeconds), [this] {
        return static_cast<int>(impl_->clients.size()) > impl_->returnedClients;
    });
    return arrived ? impl_->returnedClients++ : -1;
}

int LoopbackWsServer::clientCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return static_cast<int>(impl_->clients.size());
}

void LoopbackWsServer::send(int client, const std::string& text) {
    if (auto connection = impl_->client(client)) {
        // Counted before posting, so that unsent() includes the text as soon as send() returns.
        ++connection->unsent;
        asio::post(impl_->io, [connection, text] { connection->enqueueText(text); });
    }
}

std::size_t LoopbackWsServer::unsent(int client) const {
    auto connection = impl_->client(client);
    return connection ? connection->unsent.load() : 0;
}

void LoopbackWsServer::closeClient(int client, int code) {
    if (auto connection = impl_->client(client)) {
        // The close takes its place in the same queue as the texts, so those sent earlier go out
        // first.
        asio::post(impl_->io, [connection, code] { connection->enqueueClose(code); });
    }
}

void LoopbackWsServer::dropClient(int client) {
    if (auto connection = impl_->client(client)) {
        // Skips the write queue, unlike closeClient(), so texts still waiting are not sent.
        asio::post(impl_->io, [connection] { connection->drop(); });
    }
}

std::vector<std::string> LoopbackWsServer::received(int client) {
    std::vector<std::string> texts;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Takes this client's texts, oldest first, and leaves those of other clients in place. Moving
    // the text out is fine because returning true removes the entry.
    std::erase_if(impl_->frames, [&](std::pair<int, std::string>& frame) {
        if (frame.first != client) return false;
        texts.push_back(std::move(frame.second));
        return true;
    });
    return texts;
}

void LoopbackWsServer::keepAtMost(std::size_t frames) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->keptFrames = frames;
    while (impl_->frames.size() > frames) impl_->frames.pop_front();
}

std::string LoopbackWsServer::requestedProtocols(int client) const {
    auto connection = impl_->client(client);
    if (!connection) return {};
    // Locked only after client() has returned, because that call locks the same mutex and
    // std::mutex is not recursive.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return connection->requestedProtocols;
}

std::string LoopbackWsServer::requestPath(int client) const {
    auto connection = impl_->client(client);
    if (!connection) return {};
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return connection->requestPath;
}

// Returns at once when the connection has already ended. The result is the peer's close code, 0
// for an end without one, or -1 for an unknown client or a timeout.
int LoopbackWsServer::waitForClose(int client, double realSeconds) const {
    auto connection = impl_->client(client);
    if (!connection) return -1;
    std::unique_lock<std::mutex> lock(impl_->mutex);
    const bool ended = impl_->changed.wait_for(lock, std::chrono::duration<double>(realSeconds),
                                               [&connection] { return connection->ended; });
    return ended ? connection->closeCode : -1;
}

void LoopbackWsServer::onMessage(MessageHandler handler) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->handler = std::move(handler);
}

void LoopbackWsServer::stallHandshake(bool stall) { impl_->stall = stall; }

void LoopbackWsServer::stopListening() { impl_->stopListening(); }

}  // namespace engine::testing
