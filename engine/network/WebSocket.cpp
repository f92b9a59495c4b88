/*
 * Main-thread half of a WebSocket client: checks the URL and protocols, keeps the ready state, and
 * posts the connection's work to the network thread in closures that hold a shared link. Events
 * come back through deliver(), which reaches the socket only while the link's owner points to it.
 * Giving a connection up clears that owner, so events already queued find nobody, and a later
 * init() makes a fresh link that old events cannot use.
 */
#include "engine/network/WebSocket.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/network/NetworkThread.h"
#include "engine/network/TlsSettings.h"
#include "engine/network/WebSocketEvent.h"
#include "engine/network/WebSocketLink.h"
#include "engine/network/WebSocketSession.h"
#include "engine/network/WebSocketUrl.h"

namespace engine::network {
namespace {

// A sub-protocol name is an HTTP token.
bool isToken(const std::string& name) {
    static const std::string separators = "()<>@,;:\\\"/[]?={} \t";
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f && separators.find(c) == std::string::npos;
    });
}

// Rounds to whole milliseconds, at least 1: 2.5 s gives 2500, and 0.0001 s gives 1 instead of 0.
std::chrono::milliseconds toMilliseconds(float seconds) {
    return std::chrono::milliseconds(std::max<long long>(1, std::llround(static_cast<double>(seconds) * 1000.0)));
}

}  // namespace

WebSocket::~WebSocket() {
    ENGINE_ASSERT_MAIN_THREAD();
    detach();
}

bool WebSocket::init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (readyState_ != State::CLOSED) {
        log::warn("WebSocket %s://%s: init while already connecting or open", scheme_.c_str(), host_.c_str());
        return false;
    }
    const std::optional<WebSocketUrl> parsed = WebSocketUrl::parse(url);
    if (!parsed) {
        log::warn("WebSocket: not a ws:// or wss:// URL with a host");
        return false;
    }
    if (protocols && !std::all_of(protocols->begin(), protocols->end(), isToken)) {
        log::warn("WebSocket %s://%s: invalid sub-protocol name", parsed->scheme(), parsed->host.c_str());
        return false;
    }

    // Members are written only after every check has passed, so a refused init() leaves the socket
    // as it was.
    scheme_ = parsed->scheme();
    host_ = parsed->host;
    delegate_ = &delegate;
    readyState_ = State::CONNECTING;
    link_ = std::make_shared<WebSocketLink>();
    link_->owner = this;

    WebSocketSession::Settings settings;
    settings.url = *parsed;
    if (protocols) settings.protocols = *protocols;
    settings.connectTimeout = toMilliseconds(connectTimeoutSeconds_);
    if (settings.url.secure) settings.caBundle = getCABundle();

    // Comes first because post() drops its closure when no network thread exists.
    NetworkThread* network = NetworkThread::getInstance();
    NetworkThread::post([link = link_, settings = std::move(settings), &context = network->context()]() mutable {
        auto session = std::make_shared<WebSocketSession>(context, link, std::move(settings));
        // Closures run in posting order, so a send or abandon posted later finds the session here.
        // The link holds it weakly; its own pending operations keep it alive.
        link->session = session;
        session->start();
    });
    return true;
}

void WebSocket::send(const std::string& text) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (readyState_ != State::OPEN) {
        log::warn("WebSocket %s://%s: send while not open, message dropped", scheme_.c_str(), host_.c_str());
        return;
    }
    NetworkThread::post([link = link_, text] {
        if (auto session = link->session.lock()) session->send(text);
    });
}

void WebSocket::close() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (readyState_ == State::CLOSED) return;
    detach();
    readyState_ = State::CLOSED;
    // The delegate may delete this socket here: nothing touches it afterwards.
    delegate_->onClose(this);
}

void WebSocket::setTimeoutForConnect(float seconds) {
    // Written as a negation so that NaN is refused too.
    if (!(seconds > 0)) {
        log::warn("WebSocket: connect time-out must be positive, keeping %.3f s", static_cast<double>(connectTimeoutSeconds_));
        return;
    }
    connectTimeoutSeconds_ = seconds;
}

void WebSocket::detach() {
    if (!link_) return;
    std::shared_ptr<WebSocketLink> link = std::move(link_);
    // The null owner drops events already queued on this thread, the abandoned flag stops the
    // session from reporting more, and the posted closure ends the connection itself.
    link->owner = nullptr;
    link->abandon();
    NetworkThread::post([link] {
        if (auto session = link->session.lock()) session->abandon();
    });
}

void WebSocket::deliver(const std::shared_ptr<WebSocketLink>& link, WebSocketEvent& event) {
    if (WebSocket* owner = link->owner) owner->handle(event);
}

void WebSocket::handle(WebSocketEvent& event) {
    // Each callback is the last thing done here, because the delegate may delete the socket.
    switch (event.kind) {
    case WebSocketEvent::Kind::Open:
        readyState_ = State::OPEN;
        delegate_->onOpen(this);
        return;
    case WebSocketEvent::Kind::Message: {
        Data data;
        data.bytes = event.payload.data();
        data.len = static_cast<ssize_t>(event.payload.size());
        data.isBinary = event.binary;
        delegate_->onMessage(this, data);
        return;
    }
    // The state stays as it is, since the session reports a Close right after an Error.
    case WebSocketEvent::Kind::Error:
        delegate_->onError(this, static_cast<ErrorCode>(event.errorCode));
        return;
    case WebSocketEvent::Kind::Close:
        detach();
        // Detached and CLOSED before the callback, so the delegate can call init() again from
        // onClose.
        readyState_ = State::CLOSED;
        delegate_->onClose(this);
        return;
    }
}

}  // namespace engine::network
