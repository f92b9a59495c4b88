#pragma once

#include <map>
#include <mutex>
#include <optional>

namespace sandbox {

// What the battle server is told to do to a player's battle, so that tests and the host can walk
// each failure path of the battle client: per user id, or for every player. Thread-safe.
class BattleSwitch {
public:
    enum class Mode {
        Drop,    // cut the player's connection without a close frame, once
        Silent,  // send the player nothing more, pongs included, until switched off
        Broken,  // send a frame that is not JSON, then a record of mistyped events, once
        Refuse,  // answer the next entry or join with "entry_failed", the next reconnect with it
        Die,     // let the player fall in the next turn, once
    };
    struct Setting {
        Mode mode = Mode::Drop;
        int status = -1;  // for Refuse
    };
    static constexpr int kEveryPlayer = 0;

    void set(int userId, Setting setting);
    // Removes every setting of the player ("off").
    void clear(int userId);
    void clearAll();
    // The player's setting of that mode (its own before the one for every player); one-shot
    // modes are used up.
    std::optional<Setting> take(int userId, Mode mode);
    // Whether the player has that mode, without using it up.
    bool has(int userId, Mode mode) const;

    static Setting drop() { return {Mode::Drop, 0}; }
    static Setting silent() { return {Mode::Silent, 0}; }
    static Setting broken() { return {Mode::Broken, 0}; }
    static Setting refuse(int status) { return {Mode::Refuse, status}; }
    static Setting die() { return {Mode::Die, 0}; }

private:
    using Key = std::pair<int, Mode>;
    std::optional<Key> find(int userId, Mode mode) const;

    mutable std::mutex mutex_;
    std::map<Key, Setting> settings_;
};

}  // namespace sandbox
