#pragma once

#include <string>

namespace kiv {

// The master record of a leader skill, the bonus a unit gives while it leads a deck.
struct LeaderSkill {
    int id = 0;
    std::string name;
    std::string description;
};

}  // namespace kiv
