#pragma once

#include "Classes/Battle/BattleLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleLayer nodes of layouts and applies the layer properties to them.
class BattleLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleLayerLoader* loader();

    BattleLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
