#pragma once

#include <string>

namespace engine::network {

// What a connection reports to its socket on the main thread, in the order it happened.
struct WebSocketEvent {
    enum class Kind { Open, Message, Error, Close };

    Kind kind = Kind::Close;
    std::string payload;  // Message only
    bool binary = false;  // Message only
    int errorCode = 0;    // Error only: a WebSocket::ErrorCode value

    static WebSocketEvent of(Kind kind) {
        WebSocketEvent event;
        event.kind = kind;
        return event;
    }
};

}  // namespace engine::network
