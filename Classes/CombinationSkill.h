#pragma once

#include "Classes/SharedText.h"

namespace kiv {

// The master record of a combination skill.
struct CombinationSkill {
    int id = 0;
    SharedText name;
    SharedText description;
    int icon = 0;
    int subicon = 0;
    int rank = 0;
};

}  // namespace kiv
