#pragma once

#include "engine/core/LayerColor.h"

// One cell of a roulette reel of the battle screen.
class BattleRouletteCell : public engine::LayerColor {
public:
    static BattleRouletteCell* create();
};
