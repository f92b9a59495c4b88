#pragma once

#include "sandbox/BattleState.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

namespace sandbox {

class World;

// The battle's state in the shapes the battle client reads: participants, enemies, hands, the
// stage and the rewards. Every object is autoreleased. Main thread only.
class BattleWriter {
public:
    BattleWriter(World& world, const BattleState& state) : world_(world), state_(state) {}

    // Four entries by seat; null for an empty seat.
    engine::Array* participants() const;
    engine::Dictionary* participant(int seat) const;
    engine::Array* foes() const;
    engine::Dictionary* foe(const BattleFoe& foe) const;
    // Per seat, the deck positions of the hand.
    engine::Array* hands() const;
    // Per position of participants(): the master id of the leader unit.
    engine::Array* leaderUnitIds() const;
    engine::Array* beginnerModes() const;
    engine::Dictionary* stage() const;
    engine::Dictionary* rewards() const;
    engine::Dictionary* stones(int userId) const;

private:
    engine::Dictionary* unit(const BattleUnit& unit) const;
    static engine::Dictionary* remaining(int turns);

    World& world_;
    const BattleState& state_;
};

}  // namespace sandbox
