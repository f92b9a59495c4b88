#pragma once

#include <string>

#include "Classes/BattleResult.h"

// Where the result screens lead once the player is done with them: the re-login screen when the
// server asked for a new login, else the full-box notice when the box holds more units than its
// capacity, else the special-area or the area selection. A raid that the battle uncovered is
// shown first, and a store-review prompt may come before the chosen screen. Main thread only.
class ResultExit {
public:
    static std::string nextLayout(const kiv::battle::Result& result);
    // Moves on by the rule, in a new scene.
    static void leave(const kiv::battle::Result& result);
    // To the layout, through the store-review prompt when one may be asked.
    static void leaveTo(const std::string& layoutName);
};
