#pragma once

#include "Classes/Battle/BattleRouletteLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleRouletteLayer nodes of layouts; read as layers.
class BattleRouletteLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleRouletteLayerLoader* loader();

    BattleRouletteLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
