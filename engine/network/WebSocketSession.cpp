/*
 * Carries one WebSocket connection on the network thread as a chain of asynchronous steps:
 * resolve, TCP connect, TLS handshake if the URL is secure, upgrade, then a loop of reads beside a
 * queue of writes. The handlers of these steps hold a shared pointer to the session, which keeps
 * it alive, and look at the phase before going on, because an operation can still call back after
 * the phase has moved. The phase runs Connecting, Open, Closing, Done, and can jump to Done from
 * any of them. Events reach the main thread through the link, unless it is abandoned.
 */
#include "engine/network/WebSocketSession.h"

#include <openssl/ssl.h>

#include <utility>

#include <boost/asio/error.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/websocket/error.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "engine/base/EngineLog.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/network/NetworkThread.h"
#include "engine/network/WebSocket.h"

namespace engine::network {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

// How long a closing connection gets, queued writes included, before its socket is closed anyway.
constexpr std::chrono::milliseconds kCloseHandshakeLimit{1000};

int code(WebSocket::ErrorCode error) { return static_cast<int>(error); }

// A connection that ended without a close frame is a connection failure; anything else that
// breaks an open connection (a protocol violation, say) is unknown.
int classifyLoss(const boost::system::error_code& ec) {
    const bool lost = ec == asio::error::eof || ec == asio::error::connection_reset ||
                      ec == asio::error::connection_aborted || ec == asio::error::broken_pipe ||
                      ec == asio::error::not_connected || ec == asio::error::timed_out ||
                      ec == asio::error::operation_aborted || ec == asio::ssl::error::stream_truncated ||
                      ec == beast::error::timeout;
    return code(lost ? WebSocket::ErrorCode::CONNECTION_FAILURE : WebSocket::ErrorCode::UNKNOWN);
}

std::string joinProtocols(const std::vector<std::string>& protocols) {
    std::string joined;
    for (const auto& protocol : protocols) {
        if (!joined.empty()) joined += ", ";
        joined += protocol;
    }
    return joined;
}

bool isIpAddress(const std::string& host) {
    boost::system::error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

}  // namespace

// Fills exactly one of plain_ and tls_, which later code uses to tell the two kinds apart. An
// error in the TLS set-up is only stored here; start() reports it.
WebSocketSession::WebSocketSession(asio::io_context& context, std::shared_ptr<WebSocketLink> link, Settings settings)
    : link_(std::move(link)), settings_(std::move(settings)), resolver_(context), timer_(context), readHold_(context) {
    if (!settings_.url.secure) {
        plain_.emplace(context);
        return;
    }
    sslContext_.emplace(asio::ssl::context::tls_client);
    sslContext_->set_verify_mode(asio::ssl::verify_peer, setupError_);
    // Each step is skipped after a failure, so the first error is not overwritten by a later
    // success.
    if (!setupError_ && settings_.caBundle.empty()) sslContext_->set_default_verify_paths(setupError_);
    if (!setupError_ && !settings_.caBundle.empty()) sslContext_->load_verify_file(settings_.caBundle, setupError_);
    tls_.emplace(context, *sslContext_);
}

beast::tcp_stream& WebSocketSession::tcp() {
    if (tls_) return beast::get_lowest_layer(*tls_);
    return beast::get_lowest_layer(*plain_);
}

void WebSocketSession::start() {
    if (setupError_) {
        fail(code(WebSocket::ErrorCode::CONNECTION_FAILURE), "loading the trusted authorities", setupError_);
        return;
    }
    // One limit covers the whole chain from resolve to upgrade; onUpgraded() ends it.
    armTimer(settings_.connectTimeout);
    resolver_.async_resolve(settings_.url.host, settings_.url.port,
                            [self = shared_from_this()](const error_code& ec, const asio::ip::tcp::resolver::results_type& endpoints) {
                                self->onResolved(ec, endpoints);
                            });
}

void WebSocketSession::onResolved(const error_code& ec, const asio::ip::tcp::resolver::results_type& endpoints) {
    // A time-out or abandon() may have finished the session while this result was on its way.
    if (phase_ != Phase::Connecting) return;
    if (ec) return fail(code(WebSocket::ErrorCode::CONNECTION_FAILURE), "resolve", ec);
    tcp().async_connect(endpoints, [self = shared_from_this()](const error_code& connectError,
                                                               const asio::ip::tcp::endpoint&) {
        self->onConnected(connectError);
    });
}

void WebSocketSession::onConnected(const error_code& ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) return fail(code(WebSocket::ErrorCode::CONNECTION_FAILURE), "connect", ec);
    if (!tls_) return startUpgrade();

    auto& ssl = tls_->next_layer();
    const std::string& host = settings_.url.host;
    // Server name indication is for DNS names only.
    if (!isIpAddress(host) && !SSL_set_tlsext_host_name(ssl.native_handle(), host.c_str())) {
        return fail(code(WebSocket::ErrorCode::CONNECTION_FAILURE), "TLS set-up",
                    error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
    }
    // Checking the chain alone would accept a valid certificate issued for another host; this
    // callback also requires the name to match, and must be set before the handshake starts.
    ssl.set_verify_callback(asio::ssl::host_name_verification(host));
    ssl.async_handshake(asio::ssl::stream_base::client,
                        [self = shared_from_this()](const error_code& handshakeError) { self->onTlsHandshake(handshakeError); });
}

void WebSocketSession::onTlsHandshake(const error_code& ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) return fail(code(WebSocket::ErrorCode::CONNECTION_FAILURE), "TLS handshake", ec);
    startUpgrade();
}

void WebSocketSession::startUpgrade() {
    withStream([this](auto& ws) {
        if (!settings_.protocols.empty()) {
            ws.set_option(websocket::stream_base::decorator(
                [protocols = joinProtocols(settings_.protocols)](websocket::request_type& request) {
                    request.set(beast::http::field::sec_websocket_protocol, protocols);
                }));
        }
        ws.async_handshake(settings_.url.hostHeader, settings_.url.target,
                           [self = shared_from_this()](const error_code& ec) { self->onUpgraded(ec); });
    });
}

void WebSocketSession::onUpgraded(const error_code& ec) {
    if (phase_ != Phase::Connecting) return;
    if (ec) return fail(code(WebSocket::ErrorCode::CONNECTION_FAILURE), "upgrade", ec);
    // cancel() cannot recall a timer handler that is already queued as expired, so the raised
    // generation makes onTimer() ignore it.
    ++timerGeneration_;
    timer_.cancel();
    phase_ = Phase::Open;
    report(WebSocketEvent::of(WebSocketEvent::Kind::Open));
    readNext();
}

// At most one read is pending: after the first, the next starts from onRead() or from the end of a
// hold, once the buffer has been emptied.
void WebSocketSession::readNext() {
    withStream([this](auto& ws) {
        ws.async_read(readBuffer_, [self = shared_from_this()](const error_code& ec, std::size_t) { self->onRead(ec); });
    });
}

void WebSocketSession::onRead(const error_code& ec) {
    if (phase_ != Phase::Open) return;  // closing: the close handshake reads what is left
    if (ec == websocket::error::closed) {
        finish();
        report(WebSocketEvent::of(WebSocketEvent::Kind::Close));
        return;
    }
    if (ec) return fail(classifyLoss(ec), "read", ec);

    WebSocketEvent message = WebSocketEvent::of(WebSocketEvent::Kind::Message);
    message.payload = beast::buffers_to_string(readBuffer_.data());
    // Describes the message just read, so it is asked before another read starts.
    withStream([&message](auto& ws) { message.binary = !ws.got_text(); });
    readBuffer_.consume(readBuffer_.size());
    if (reportMessage(std::move(message))) {
        readNext();
    } else {
        holdReading();
    }
}

// The rest waits in the socket buffer. The wait keeps the session alive, as a read would.
void WebSocketSession::holdReading() {
    // A timer that never expires makes a wait that only a cancel ends. Both resumeReading() and
    // finish() cancel it, and the phase tells the two apart.
    readHold_.expires_at(asio::steady_timer::time_point::max());
    readHold_.async_wait([self = shared_from_this()](const error_code&) {
        if (self->phase_ == Phase::Open) self->readNext();
    });
}

// Arrives as a posted closure, so it runs after the handler that called holdReading() and finds
// the wait already in place.
void WebSocketSession::resumeReading() { readHold_.cancel(); }

void WebSocketSession::send(std::string text) {
    if (phase_ != Phase::Open) return;  // the socket already saw, or will see, the end
    outgoing_.push_back(std::move(text));
    // The stream allows one write at a time; while one is pending, onWritten() carries on with the
    // queue.
    if (!writing_) writeNext();
}

void WebSocketSession::writeNext() {
    writing_ = true;
    withStream([this](auto& ws) {
        ws.text(true);
        // The buffer only refers to the string, so the text stays at the front of the queue until
        // onWritten() removes it.
        ws.async_write(asio::buffer(outgoing_.front()),
                       [self = shared_from_this()](const error_code& ec, std::size_t) { self->onWritten(ec); });
    });
}

void WebSocketSession::onWritten(const error_code& ec) {
    writing_ = false;
    if (phase_ == Phase::Done) return;
    if (ec) {
        if (phase_ == Phase::Open) return fail(classifyLoss(ec), "write", ec);
        // Closing means the socket has given the connection up, so a failed write ends it without
        // an event.
        return finish();
    }
    outgoing_.pop_front();
    if (!outgoing_.empty()) return writeNext();
    // The queue is empty now, so the close frame follows the texts sent before close().
    if (phase_ == Phase::Closing && !closeStarted_) startClose();
}

// Before the upgrade there is no close handshake to make, so the connection just ends. An open one
// first sends its queued texts: with a write pending, startClose() is left to onWritten(). Further
// calls change nothing.
void WebSocketSession::abandon() {
    switch (phase_) {
    case Phase::Connecting:
        finish();
        return;
    case Phase::Open:
        phase_ = Phase::Closing;
        armTimer(kCloseHandshakeLimit);
        if (!writing_) startClose();
        return;
    case Phase::Closing:
    case Phase::Done:
        return;
    }
}

void WebSocketSession::startClose() {
    closeStarted_ = true;
    withStream([this](auto& ws) {
        ws.async_close(websocket::close_code::normal, [self = shared_from_this()](const error_code&) { self->onClosed(); });
    });
}

void WebSocketSession::onClosed() {
    if (phase_ != Phase::Done) finish();
}

void WebSocketSession::armTimer(std::chrono::milliseconds duration) {
    // Each arming takes a new number. If the connect limit gets 1, the upgrade raises it to 2 and
    // the close limit takes 3, so a late handler carrying 1 is ignored.
    const std::uint64_t generation = ++timerGeneration_;
    timer_.expires_after(duration);
    timer_.async_wait([self = shared_from_this(), generation](const error_code& ec) { self->onTimer(generation, ec); });
}

void WebSocketSession::onTimer(std::uint64_t generation, const error_code& ec) {
    if (ec == asio::error::operation_aborted || generation != timerGeneration_) return;
    if (phase_ == Phase::Connecting) {
        return fail(code(WebSocket::ErrorCode::TIME_OUT), "connect", asio::error::timed_out);
    }
    if (phase_ == Phase::Closing) finish();
}

void WebSocketSession::fail(int errorCode, const char* stage, const error_code& ec) {
    if (phase_ == Phase::Done) return;
    // Done is set before anything is reported, so callbacks of the operations cancelled here
    // cannot report a second failure.
    finish();
    if (link_->isAbandoned()) return;
    log::warn("WebSocket %s://%s: %s failed: %s", settings_.url.scheme(), settings_.url.host.c_str(), stage,
              ec.message().c_str());
    WebSocketEvent error = WebSocketEvent::of(WebSocketEvent::Kind::Error);
    error.errorCode = errorCode;
    report(std::move(error));
    report(WebSocketEvent::of(WebSocketEvent::Kind::Close));
}

// Ends the connection for good: no timer, no socket, no further report.
void WebSocketSession::finish() {
    phase_ = Phase::Done;
    ++timerGeneration_;
    timer_.cancel();
    readHold_.cancel();
    resolver_.cancel();
    // Errors are ignored because the socket may never have been connected, or the peer may have
    // closed it already.
    error_code ignored;
    tcp().socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    tcp().socket().close(ignored);
}

void WebSocketSession::report(WebSocketEvent event) {
    if (link_->isAbandoned()) return;
    runOnMainThread([link = link_, event = std::move(event)]() mutable { WebSocket::deliver(link, event); });
}

bool WebSocketSession::reportMessage(WebSocketEvent message) {
    // The posted abandon() may not have run yet; until it does, messages are dropped and reading
    // goes on.
    if (link_->isAbandoned()) return true;
    const std::size_t bytes = message.payload.size();
    // Counted before the closure is posted, so that the main thread's remove() cannot run ahead of
    // it.
    const bool readOn = link_->undelivered.add(bytes);
    runOnMainThread([link = link_, bytes, event = std::move(message)]() mutable {
        WebSocket::deliver(link, event);
        // Runs even when no socket took the event, and touches only the link, because the delegate
        // may have deleted the socket.
        if (!link->undelivered.remove(bytes)) return;
        NetworkThread::post([link] {
            if (auto session = link->session.lock()) session->resumeReading();
        });
    });
    return readOn;
}

}  // namespace engine::network
