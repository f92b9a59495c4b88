/*
 * Keeps settings in one map keyed by user id and mode, each public method locking the mutex, so a
 * player has at most one setting per mode and a later set replaces it.
 */
#include "sandbox/BattleSwitch.h"

namespace sandbox {

void BattleSwitch::set(int userId, Setting setting) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_[{userId, setting.mode}] = setting;
}

void BattleSwitch::clear(int userId) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = settings_.begin(); it != settings_.end();) {
        it = it->first.first == userId ? settings_.erase(it) : std::next(it);
    }
}

void BattleSwitch::clearAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.clear();
}

// The caller must hold the mutex. A player's own setting wins over the one for every player.
std::optional<BattleSwitch::Key> BattleSwitch::find(int userId, Mode mode) const {
    if (settings_.count({userId, mode}) != 0) return Key{userId, mode};
    if (settings_.count({kEveryPlayer, mode}) != 0) return Key{kEveryPlayer, mode};
    return std::nullopt;
}

std::optional<BattleSwitch::Setting> BattleSwitch::take(int userId, Mode mode) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::optional<Key> key = find(userId, mode);
    if (!key) return std::nullopt;
    const Setting setting = settings_[*key];
    // Using a setting removes it, except Silent. One made for every player is used up by the first
    // who takes it.
    if (mode != Mode::Silent) settings_.erase(*key);
    return setting;
}

bool BattleSwitch::has(int userId, Mode mode) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return find(userId, mode).has_value();
}

}  // namespace sandbox
