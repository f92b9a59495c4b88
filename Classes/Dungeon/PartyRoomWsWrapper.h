#pragma once

#include <string>

#include <rapidjson/fwd.h>

#include "engine/base/Ref.h"
#include "engine/network/WebSocket.h"

namespace engine {
class Dictionary;
}

class PartyRoomDelegate;

// The thin client of the party-room server: one WebSocket to the room server the game server
// named, JSON text frames both ways. Commands get "timestamp" and "user_id" and are written only
// to an open socket (nothing is queued); every parsed message goes to the delegate with its
// event name. The delegate is not owned; after userRequestsDisconnect() or the destruction
// nothing reaches it again. Main thread only.
class PartyRoomWsWrapper : public engine::Ref, public engine::network::WebSocket::Delegate {
public:
    // How long after a send the wrapper logs that no answer came (it never acts on it).
    static constexpr float kResponseCheckDelay = 5.0f;
    // A message nested deeper than this is dropped: its readers walk it recursively.
    static constexpr int kMaxMessageDepth = 64;

    explicit PartyRoomWsWrapper(PartyRoomDelegate* delegate);
    ~PartyRoomWsWrapper() override;

    // Replaces any earlier socket by one to ConnectionSetting::roomServerURL(host). A socket the
    // engine refuses to start is dropped and reported as onErrorPartyRoom(0).
    void connect(std::string host);
    // Nothing unless the socket is open.
    void send(engine::Dictionary* dictionary);
    void sendCommand(std::string command, engine::Dictionary* dictionary);
    // 0 connecting, 1 open, 2 closing, 3 closed (also without a socket).
    int getConnectionState() const;
    // Forgets the delegate, then closes the socket: the owner hears nothing more.
    void userRequestsDisconnect();
    void checkConnectionLive(float elapsed);

    // A message's "event": empty when absent or not a string.
    static std::string eventOf(const rapidjson::Document& document);
    // A message's "status": 1 when absent or not an integer.
    static int statusOf(const rapidjson::Document& document);
    // Every array and object of the value lies within that many levels.
    static bool nestedWithin(const rapidjson::Value& value, int depth);

    void onOpen(engine::network::WebSocket* ws) override;
    void onMessage(engine::network::WebSocket* ws, const engine::network::WebSocket::Data& data) override;
    void onClose(engine::network::WebSocket* ws) override;
    void onError(engine::network::WebSocket* ws, engine::network::WebSocket::ErrorCode error) override;

private:
    void deleteSocket();
    // The checks target the reference-counted part, which the destructor unschedules.
    void* timerTarget() { return static_cast<engine::Ref*>(this); }

    engine::network::WebSocket* socket = nullptr;
    PartyRoomDelegate* delegate = nullptr;
    unsigned long sendCount = 0;
};
