#pragma once

#include <string>
#include <vector>

namespace sandbox {

// A party room the world has handed out; its six-digit number names it. Who may join it is kept
// with it: the players admitted one by one (its creator first), and for a raid room the whole
// guild of the raid.
struct RoomRecord {
    int stageId = 0;
    int creatorUserId = 0;  // 0 for a raid room: its first member hosts it
    std::vector<int> admittedUserIds;
    int raidBattleId = 0;
    int raidTeamId = 0;
    std::string battleId;  // the battle its party started, empty before

    bool isRaid() const { return raidTeamId != 0; }
    bool operator==(const RoomRecord&) const = default;
};

}  // namespace sandbox
