#pragma once

#include "Classes/BattleResult/DungeonRaidOccurredLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonRaidOccurredLayer nodes of layouts.
class DungeonRaidOccurredLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonRaidOccurredLayerLoader* loader();

    DungeonRaidOccurredLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
