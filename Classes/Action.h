#pragma once

#include "Classes/SharedText.h"

namespace kiv {

// One cell of a battle roulette. It has no id of its own: the action table is keyed by it.
struct Action {
    SharedText name;
    SharedText description;
    int icon = 0;
    int subicon = 0;
    int rank = 0;
};

}  // namespace kiv
