#pragma once

#include <string>
#include <vector>

#include "Classes/BonusReward.h"
#include "Classes/Raid.h"
#include "Classes/RaidBattle.h"
#include "Classes/RawUnitInfo.h"

namespace kiv::battle {

// What a finished battle earned, gathered from the battle result answer for the result screens.
struct Result {
    std::string areaName;
    std::string stageName;
    bool isSpecialArea = false;
    int coin = 0;
    int xp = 0;
    int friendPoint = 0;
    int material = 0;
    std::vector<RawUnitInfo> obtainedKivs;
    std::vector<BonusReward> bonusRewards;
    int beforeLv = 0;
    int afterLv = 0;
    double beforeXp = 0;
    double afterXp = 0;
    // The player's stamina just before the answer was applied.
    int beforeStamina = 0;
    bool isHard = false;
    std::string battleId;
    // The raid that the battle uncovered; ids 0 when none.
    Raid raid;
    RaidBattle raidBattle;
};

}  // namespace kiv::battle
