#pragma once

#include <string>

// One reward row of the campaign login bonus screen. Movable.
struct LoginRewardProperty {
    std::string name;
    int amount = 0;
    // Empty for a row without icon.
    std::string iconPath;
};
