#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace sandbox {

// The failures a loopback server is told to play on a player's connection, by mode: per user id,
// or for every player (kEveryPlayer). Each mode is used up by the one occasion it names, except
// the lasting one, which stays until switched off. Thread-safe: the program's input thread sets
// what the server's frames read.
template <class Mode>
class PlayerSwitchBoard {
public:
    struct Setting {
        Mode mode{};
        int status = -1;  // for the modes that answer a status
    };
    static constexpr int kEveryPlayer = 0;

    explicit PlayerSwitchBoard(Mode lasting) : lasting_(lasting) {}

    void set(int userId, Setting setting) {
        std::lock_guard<std::mutex> lock(mutex_);
        settings_[{userId, setting.mode}] = setting;
    }
    // Removes every setting of the player ("off").
    void clear(int userId) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = settings_.begin(); it != settings_.end();) {
            it = it->first.first == userId ? settings_.erase(it) : std::next(it);
        }
    }
    void clearAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        settings_.clear();
    }
    // The player's setting of that mode (its own before the one for every player); all but the
    // lasting mode are used up.
    std::optional<Setting> take(int userId, Mode mode) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::optional<Key> key = find(userId, mode);
        if (!key) return std::nullopt;
        const Setting setting = settings_[*key];
        if (mode != lasting_) settings_.erase(*key);
        return setting;
    }
    // Whether the player has that mode, without using it up.
    bool has(int userId, Mode mode) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return find(userId, mode).has_value();
    }

private:
    using Key = std::pair<int, Mode>;

    std::optional<Key> find(int userId, Mode mode) const {
        if (settings_.count({userId, mode}) != 0) return Key{userId, mode};
        if (settings_.count({kEveryPlayer, mode}) != 0) return Key{kEveryPlayer, mode};
        return std::nullopt;
    }

    const Mode lasting_;
    mutable std::mutex mutex_;
    std::map<Key, Setting> settings_;
};

}  // namespace sandbox
