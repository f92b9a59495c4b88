#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::network {

struct WebSocketEvent;
struct WebSocketLink;

// A WebSocket client (ws:// and wss://). Main thread only: every callback runs there, in the
// order the events happened, and the ready state changes only there. The connection itself runs
// on the shared network thread, which reads no further message while the main thread has a
// bound of this socket's messages still to deliver (UndeliveredMessages).
class WebSocket {
public:
    enum class State { CONNECTING = 0, OPEN = 1, CLOSING = 2, CLOSED = 3 };
    enum class ErrorCode { TIME_OUT = 0, CONNECTION_FAILURE = 1, UNKNOWN = 2 };

    // One received message, valid during onMessage only. The bytes are followed by a NUL.
    struct Data {
        char* bytes = nullptr;
        ssize_t len = 0;
        bool isBinary = false;
    };

    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onOpen(WebSocket* ws) = 0;
        virtual void onMessage(WebSocket* ws, const Data& data) = 0;
        virtual void onClose(WebSocket* ws) = 0;
        virtual void onError(WebSocket* ws, ErrorCode error) = 0;
    };

    static constexpr float kDefaultConnectTimeoutSeconds = 10.0f;

    WebSocket() = default;
    // Closes the connection without calling the delegate; undelivered events are discarded.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // False, and no callback ever, when the URL is not ws:// or wss:// with a host, a protocol
    // name is not a valid token, or the socket is already connecting or open. Otherwise the
    // state is CONNECTING and the connection proceeds in the background.
    bool init(Delegate& delegate, const std::string& url, const std::vector<std::string>* protocols = nullptr);

    // One text frame, after those sent before it. Dropped, with a log line, unless OPEN.
    void send(const std::string& text);

    // Nothing on a CLOSED socket. Otherwise the state becomes CLOSED, undelivered events are
    // discarded and onClose runs before close() returns; the close handshake finishes in the
    // background.
    void close();

    State getReadyState() const { return readyState_; }

    // How long connecting (resolve, TCP, TLS and the upgrade) may take; applies to later init().
    void setTimeoutForConnect(float seconds);
    float getTimeoutForConnect() const { return connectTimeoutSeconds_; }

private:
    friend class WebSocketSession;

    // Runs on the main thread for each event a connection reports.
    static void deliver(const std::shared_ptr<WebSocketLink>& link, WebSocketEvent& event);
    void handle(WebSocketEvent& event);
    // Gives the current connection up: no event of it reaches this socket again.
    void detach();

    Delegate* delegate_ = nullptr;
    State readyState_ = State::CLOSED;
    float connectTimeoutSeconds_ = kDefaultConnectTimeoutSeconds;
    std::shared_ptr<WebSocketLink> link_;
    std::string scheme_;
    std::string host_;
};

}  // namespace engine::network
