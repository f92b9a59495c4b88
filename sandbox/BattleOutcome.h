#pragma once

#include <string>
#include <vector>

namespace sandbox {

// How a player's last battle on the battle server ended, for the battle result.
struct BattleOutcome {
    std::string battleId;
    int stageId = 0;
    bool cleared = false;
    int coin = 0;
    int xp = 0;
    int material = 0;
    std::vector<int> dropUnitIds;
    std::vector<int> fellowUserIds;  // the battle's other players, bots among them

    bool operator==(const BattleOutcome&) const = default;
};

}  // namespace sandbox
