#pragma once

#include "Classes/Battle/BattleRouletteLayer.h"

// The roulette of the tutorial's player panel, which the script can stop mid-spin.
class TutorialBattleRouletteLayer : public BattleRouletteLayer {
public:
    static TutorialBattleRouletteLayer* create();

    // Stops every running action of the roulette and of its reel.
    void stopRolling();
};
