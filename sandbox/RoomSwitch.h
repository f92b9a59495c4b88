#pragma once

#include "sandbox/PlayerSwitchBoard.h"

namespace sandbox {

enum class RoomSwitchMode {
    Drop,      // cut the player's connection without a close frame, once
    Silent,    // send the player nothing more until switched off
    Broken,    // send a frame that is not JSON, then a room of mistyped keys, once
    Refuse,    // answer the player's next "join" with the status
    Go,        // answer the next start of the player's room with "go" of the status
    Dissolve,  // dissolve the player's room now
};

// What the room server is told to do to a player's room, so that tests and the host can walk
// each failure path of the party room: per user id, or for every player. Thread-safe.
class RoomSwitch : public PlayerSwitchBoard<RoomSwitchMode> {
public:
    using Mode = RoomSwitchMode;

    RoomSwitch() : PlayerSwitchBoard(Mode::Silent) {}

    static Setting drop() { return {Mode::Drop, 0}; }
    static Setting silent() { return {Mode::Silent, 0}; }
    static Setting broken() { return {Mode::Broken, 0}; }
    static Setting refuse(int status) { return {Mode::Refuse, status}; }
    static Setting go(int status) { return {Mode::Go, status}; }
    static Setting dissolve() { return {Mode::Dissolve, 0}; }
};

}  // namespace sandbox
