#pragma once

#include "engine/core/LayerColor.h"

// A roulette reel of the battle screen: the cells it spins and the one it stopped at.
class BattleRouletteContainer : public engine::LayerColor {
public:
    static BattleRouletteContainer* create();

    // -1 while the reel has not stopped at a cell.
    int getStoppedCellIndex() const { return stoppedCellIndex_; }

private:
    int stoppedCellIndex_ = -1;
};
