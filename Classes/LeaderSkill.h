#pragma once

#include "Classes/SharedText.h"

namespace kiv {

// The master record of a leader skill, the bonus a unit gives while it leads a deck.
struct LeaderSkill {
    int id = 0;
    SharedText name;
    SharedText description;
};

}  // namespace kiv
