#pragma once

#include "sandbox/PlayerSwitchBoard.h"

namespace sandbox {

enum class BattleSwitchMode {
    Drop,    // cut the player's connection without a close frame, once
    Silent,  // send the player nothing more, pongs included, until switched off
    Broken,  // send a frame that is not JSON, then a record of mistyped events, once
    Refuse,  // answer the next entry or join with "entry_failed", the next reconnect with it
    Die,     // let the player fall in the next turn, once
};

// What the battle server is told to do to a player's battle, so that tests and the host can walk
// each failure path of the battle client: per user id, or for every player. Thread-safe.
class BattleSwitch : public PlayerSwitchBoard<BattleSwitchMode> {
public:
    using Mode = BattleSwitchMode;

    BattleSwitch() : PlayerSwitchBoard(Mode::Silent) {}

    static Setting drop() { return {Mode::Drop, 0}; }
    static Setting silent() { return {Mode::Silent, 0}; }
    static Setting broken() { return {Mode::Broken, 0}; }
    static Setting refuse(int status) { return {Mode::Refuse, status}; }
    static Setting die() { return {Mode::Die, 0}; }
};

}  // namespace sandbox
