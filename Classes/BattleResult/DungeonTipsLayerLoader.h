#pragma once

#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonTipsLayer nodes of layouts and applies the layer properties to them.
class DungeonTipsLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonTipsLayerLoader* loader();

    DungeonTipsLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
