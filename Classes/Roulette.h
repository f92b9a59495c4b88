#pragma once

#include <vector>

#include "Classes/Action.h"

namespace kiv {

// The six cells of a unit's battle roulette at one action level.
struct Roulette {
    int lv = 0;
    std::vector<Action> actions;
};

}  // namespace kiv
