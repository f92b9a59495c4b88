#pragma once

#include "Classes/Battle/BattleEnemiesLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleEnemiesLayer nodes of layouts.
class BattleEnemiesLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleEnemiesLayerLoader* loader();

    BattleEnemiesLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
