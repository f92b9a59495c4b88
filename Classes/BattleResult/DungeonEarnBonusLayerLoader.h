#pragma once

#include "Classes/BattleResult/DungeonEarnBonusLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonEarnBonusLayer nodes of layouts.
class DungeonEarnBonusLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonEarnBonusLayerLoader* loader();

    DungeonEarnBonusLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
