#pragma once

#include "Classes/Action.h"
#include "Classes/RecordList.h"

namespace kiv {

// The six cells of a unit's battle roulette at one action level.
struct Roulette {
    int lv = 0;
    RecordList<Action> actions;
};

}  // namespace kiv
