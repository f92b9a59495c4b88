#pragma once

#include <string>
#include <unordered_set>

class Player;

namespace kiv {

class Kiv;

// Whether a power-up can still raise the unit's level, skill level or action level.
bool canStillGrow(const Kiv* unit);
// The base picker's note on a unit with something at its maximum ("…が最大です。" and what can
// still grow, or that nothing can); empty when everything can still grow.
std::string maxedGrowthMessage(const Kiv* unit);
// The same note from the growth flags: whether the level is at its maximum, whether the unit has
// a skill and it is at its maximum, whether it has an action and that is at its maximum.
std::string maxedGrowthMessage(bool isMaxLv, bool hasSkill, bool isMaxSkill, bool hasAction, bool isMaxAction);
// The box positions a material picker disables: every deck member, the base, and, for a base at
// its maximum level, every unit that neither gives it action experience nor raises its skill.
std::unordered_set<int> powerUpMaterialDisables(const Player& player, int baseIndex);

}  // namespace kiv
