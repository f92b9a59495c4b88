#pragma once

#include <string>

namespace kiv {

// A reward for beginners that came with a battle result. Only the amount of its type is set.
struct BonusReward {
    // "coin", "material", "vc" or "kiv".
    std::string type;
    int kivId = 0;
    int virtualCurrency = 0;
    int coin = 0;
    int material = 0;
};

}  // namespace kiv
