#pragma once

#include "Classes/BattleResult/DungeonFellowsLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonFellowsLayer nodes of layouts and applies the layer properties to them.
class DungeonFellowsLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonFellowsLayerLoader* loader();

    DungeonFellowsLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
