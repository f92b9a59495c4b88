#pragma once

#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonLevelUpInfoLayer nodes of layouts.
class DungeonLevelUpInfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonLevelUpInfoLayerLoader* loader();

    DungeonLevelUpInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
