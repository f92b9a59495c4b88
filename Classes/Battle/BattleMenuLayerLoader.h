#pragma once

#include "Classes/Battle/BattleMenuLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleMenuLayer nodes of layouts.
class BattleMenuLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleMenuLayerLoader* loader();

    BattleMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
