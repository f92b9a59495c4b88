#pragma once

#include "Classes/SharedText.h"

namespace kiv {

// The master record of a unit's active skill. A cooldown of 0 or less means the kind has no
// usable skill.
struct Skill {
    int id = 0;
    SharedText name;
    SharedText description;
    int icon = 0;
    int cooldown = 0;
    int lvMax = 0;
    int subicon = 0;
    int rank = 0;
};

}  // namespace kiv
