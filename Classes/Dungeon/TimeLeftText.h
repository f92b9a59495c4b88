#pragma once

#include <string>

namespace Dungeon {

// How long a bonus or an area stays open, as the lists show it: whole days above one day,
// whole minutes (at least one) up to an hour and a second, whole hours in between.
std::string timeLeftText(long long secondsLeft);

}  // namespace Dungeon
