#pragma once

#include <array>

#include "Classes/Battle/BattleKivBuff.h"
#include "Classes/Kiv.h"

namespace engine {
class Array;
}

// A unit in a participant's battle deck or hand: a unit with its skill cooldown, whether it may
// join a combination skill in the current hand, its buff and which of its six roulette actions an
// enemy has blinded.
class BattleKiv : public kiv::Kiv {
public:
    static constexpr int kActionSlots = 6;

    // A unit of that id and nature at the level and skill level, with no action experience and
    // the given action level; autoreleased, or null when it cannot be made.
    static BattleKiv* create(int unitId, int lv, int skillLv, int actionLv, int characterId);

    BattleKiv(int unitId, int characterId) : kiv::Kiv(unitId, characterId) {}

    int getCooldown() const { return cooldown; }
    void setCooldown(int value) { cooldown = value; }
    int getMaxCooldown() const { return maxCooldown; }
    void setMaxCooldown(int value) { maxCooldown = value; }
    bool isCombinationEnabled() const { return combination; }
    void setCombinationEnabled(bool enabled) { combination = enabled; }
    BattleKivBuff& getBuff() { return buff; }
    const BattleKivBuff& getBuff() const { return buff; }

    // False for a slot outside 0-5.
    bool isActionBlindedAtIndex(int slot) const;
    // Clears all six flags, then blinds slot i for every element i (of the first six) that is a
    // true boolean. A null array leaves them all clear.
    void setBlindStatus(const engine::Array* blinds);

private:
    int cooldown = 0;
    int maxCooldown = 0;
    bool combination = false;
    BattleKivBuff buff;
    std::array<bool, kActionSlots> blinded{};
};
