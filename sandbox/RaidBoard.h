#pragma once

#include <vector>

#include "sandbox/RaidBattleRecord.h"

namespace sandbox {

struct PlayerRecord;
class World;

// The raid event: whether it runs, and its open raid battles. The battles live in memory only
// (the world's file keeps none); the one every world starts with opens the first time the board
// is read, so that its time left counts from then.
// Main thread only, like the world that holds it.
class RaidBoard {
public:
    enum class EventState { Running = 1, Ended = 2, Absent = 3 };
    static constexpr int kRaidId = 1;
    static constexpr int kBossUnitId = 12;
    // The first area's last stage is where the boss is fought.
    static constexpr int kBossStageId = 3;
    static constexpr long long kBattleSeconds = 3600;
    static constexpr long long kSeededBattleSeconds = 1800;
    static constexpr double kSeededRemain = 0.4;

    EventState eventState() const { return eventState_; }
    void setEventState(EventState state) { eventState_ = state; }

    // A raid battle the player found now, open to the player's guild for kBattleSeconds.
    const RaidBattleRecord& open(World& world, const PlayerRecord& finder, long long now);
    // The battles the player sees that have not expired, in the order they were found.
    std::vector<RaidBattleRecord*> openTo(World& world, const PlayerRecord& player, long long now);
    // Every battle not expired, the seeded one among them.
    std::vector<RaidBattleRecord*> openBattles(World& world, long long now);

private:
    RaidBattleRecord& add(World& world, const PlayerRecord& finder, long long expireAt);
    void seedOnce(World& world, long long now);

    EventState eventState_ = EventState::Running;
    bool seeded_ = false;
    int nextId_ = 1;
    std::vector<RaidBattleRecord> battles_;
};

}  // namespace sandbox
