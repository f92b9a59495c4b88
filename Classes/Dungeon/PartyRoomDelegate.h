#pragma once

#include <string>

#include <rapidjson/fwd.h>

// What the party-room client reports to its owner, on the main thread.
class PartyRoomDelegate {
public:
    virtual ~PartyRoomDelegate() = default;

    // The socket is open; the owner announces itself with "join".
    virtual void onOpenPartyRoom() = 0;
    // One parsed server message: the event is its "event" text (empty when absent or not a
    // string), the document the whole message, valid only during the call.
    virtual void onMessagePartyRoom(const std::string& event, const rapidjson::Document& document) = 0;
    // The socket failed, or could not be started; the code is always 0.
    virtual void onErrorPartyRoom(int code) = 0;
    virtual void onClosePartyRoom() = 0;
};
