#pragma once

#include <string>

namespace kiv {

// The master record of a combination skill.
struct CombinationSkill {
    int id = 0;
    std::string name;
    std::string description;
    int icon = 0;
    int subicon = 0;
    int rank = 0;
};

}  // namespace kiv
