#pragma once

#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonEarnLayer nodes of layouts and applies the layer properties to them.
class DungeonEarnLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonEarnLayerLoader* loader();

    DungeonEarnLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
