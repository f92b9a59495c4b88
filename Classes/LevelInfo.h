#pragma once

// One row of the player level table that a battle result carries.
struct LevelInfo {
    int lv = 0;
    double xp = 0;
    int deckCapacity = 0;
    int staminaMax = 0;
    int virtualCurrency = 0;
};
