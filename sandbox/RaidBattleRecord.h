#pragma once

#include <vector>

namespace sandbox {

// One raid battle a player found after a battle: open to the finder's guild until it expires.
struct RaidBattleRecord {
    int id = 0;
    int raidId = 0;
    int guildId = 0;  // 0 when the finder had no guild: then only the finder sees it
    int finderUserId = 0;
    int bossStageId = 0;
    long long expireAt = 0;
    double remain = 1.0;  // the share of the boss still standing
    std::vector<int> participantIds;
    int roomId = 0;  // the party room the guild meets in; 0 when the finder had no guild
};

}  // namespace sandbox
