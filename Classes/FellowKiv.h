#pragma once

namespace kiv {

// One unit of a fellow's deck.
struct FellowKiv {
    int id = 0;
    int lv = 0;
    int skillLv = 0;
    int actionXp = 0;
    int characterId = 0;
};

}  // namespace kiv
