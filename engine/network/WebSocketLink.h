#pragma once

#include <memory>
#include <mutex>

#include "engine/network/UndeliveredMessages.h"

namespace engine::network {

class WebSocket;
class WebSocketSession;

// Shared by a WebSocket (main thread) and the session that carries its connection (network
// thread), so that neither can dangle when the other goes away. One link per connection.
struct WebSocketLink {
    // Main thread only: the socket that still wants this connection's events; null once the
    // socket closed, was deleted, or started another connection.
    WebSocket* owner = nullptr;

    // Network thread only: the session, once the network thread has created it.
    std::weak_ptr<WebSocketSession> session;

    // The messages on their way to the main thread; both threads use it (it locks itself).
    UndeliveredMessages undelivered;

    // Set by the main thread when the socket gives the connection up; read by the session.
    void abandon() {
        std::lock_guard<std::mutex> lock(mutex);
        abandoned = true;
    }
    bool isAbandoned() const {
        std::lock_guard<std::mutex> lock(mutex);
        return abandoned;
    }

private:
    mutable std::mutex mutex;
    bool abandoned = false;
};

}  // namespace engine::network
