#pragma once

#include <array>

class BattleKiv;

namespace Battle {

// The three units a participant was dealt this turn, hand slots 0 to 2; they are the same
// objects as in the participant's deck, not retained. An empty slot is null.
using Hand = std::array<BattleKiv*, 3>;

}  // namespace Battle
