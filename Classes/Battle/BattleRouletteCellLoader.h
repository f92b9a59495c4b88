#pragma once

#include "Classes/Battle/BattleRouletteCell.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleRouletteCell nodes of layouts; read as layers, so a layout's colour, opacity and blending are not applied.
class BattleRouletteCellLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleRouletteCellLoader* loader();

    BattleRouletteCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
