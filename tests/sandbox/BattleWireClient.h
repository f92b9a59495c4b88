/*
 * Gives battle tests a client that can send correct, wrongly signed or malformed frames and look
 * at whatever comes back. A request passes from send, which stamps it, through sendBody, which
 * signs and wraps it, to the socket; sendRaw skips all of that. Incoming frames are stored unread,
 * and messages and records parse them afresh on each call.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/API/ApiSettings.h"
#include "Classes/API/HomeApiAccessor.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/json/Json.h"
#include "engine/network/WebSocket.h"
#include "engine/platform/Clock.h"
#include "sandbox/SignedForm.h"

namespace sandboxtest {

// One connection to the battle server that speaks the battle protocol by hand: it signs what it
// is told to send and keeps every frame it receives. Main thread only.
class BattleWireClient : public engine::network::WebSocket::Delegate {
public:
    BattleWireClient(const std::string& host, int playerId) : playerId_(playerId) {
        // The socket is given this object as its delegate, so the client must stay at one address
        // while the socket is in use.
        socket_.init(*this, "ws://" + host);
    }

    bool open() const { return socket_.getReadyState() == engine::network::WebSocket::State::OPEN; }
    void close() { socket_.close(); }
    // Affects later requests only; the open connection stays as it is.
    void setPlayerId(int playerId) { playerId_ = playerId; }

    // The request with "timestamp" and "player_id" set, signed under the key given.
    void send(const std::string& requestJson, const std::string& key = ApiSettings::battleSigningKey(),
              long long timestamp = engine::clock::nowUnixSeconds()) {
        // The text has to be a JSON object, as the result is used at once. A timestamp or
        // player_id already in it is replaced.
        engine::Dictionary* request = engine::json::parseDictionary(requestJson);
        request->set(engine::Number::create(static_cast<double>(timestamp)), "timestamp");
        request->set(engine::Number::create(playerId_), "player_id");
        sendBody(engine::json::write(request), key);
    }
    void sendBody(const std::string& body, const std::string& key) {
        // The signature covers the plain body, and percent encoding comes afterwards. It also
        // keeps the body's quotes from ending the JSON string around it.
        socket_.send(R"({"body":")" + percent_encode(body) + R"(","signature":")" +
                     sandbox::SignedForm::hmacSha1Hex(key, body) + R"("})");
    }
    void sendRaw(const std::string& text) { socket_.send(text); }

    const std::vector<std::string>& frames() const { return frames_; }
    // The received single messages of that name, read as JSON.
    std::vector<engine::Dictionary*> messages(const std::string& name) const {
        std::vector<engine::Dictionary*> found;
        for (const std::string& text : frames_) {
            engine::Dictionary* message = engine::json::parseDictionary(text);
            // Frames that do not parse are passed over, so broken ones show up in frames() alone.
            if (message != nullptr && message->stringValue("name") == name) found.push_back(message);
        }
        return found;
    }
    // The received records, in order.
    std::vector<engine::Array*> records() const {
        std::vector<engine::Array*> found;
        for (const std::string& text : frames_) {
            engine::Dictionary* frame = engine::json::parseDictionary(text);
            if (frame != nullptr && frame->getArray("record") != nullptr) found.push_back(frame->getArray("record"));
        }
        return found;
    }
    bool closed() const { return closed_; }

    void onOpen(engine::network::WebSocket*) override {}
    void onMessage(engine::network::WebSocket*, const engine::network::WebSocket::Data& data) override {
        frames_.emplace_back(data.bytes, static_cast<std::size_t>(data.len));
    }
    void onClose(engine::network::WebSocket*) override { closed_ = true; }
    void onError(engine::network::WebSocket*, engine::network::WebSocket::ErrorCode) override {}

private:
    int playerId_;
    engine::network::WebSocket socket_;
    // Only ever appended to, in order of arrival.
    std::vector<std::string> frames_;
    bool closed_ = false;
};

}  // namespace sandboxtest
