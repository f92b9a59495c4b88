#pragma once

namespace kiv {

// One unit that a battle gave, as the result answer describes it.
struct RawUnitInfo {
    int id = 0;
    int xp = 0;
    int skillLv = 0;
    int actionXp = 0;
    int characterId = 0;
};

}  // namespace kiv
