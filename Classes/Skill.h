#pragma once

#include <string>

namespace kiv {

// The master record of a unit's active skill. A cooldown of 0 or less means the kind has no
// usable skill.
struct Skill {
    int id = 0;
    std::string name;
    std::string description;
    int icon = 0;
    int cooldown = 0;
    int lvMax = 0;
    int subicon = 0;
    int rank = 0;
};

}  // namespace kiv
