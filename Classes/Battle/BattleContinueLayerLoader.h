#pragma once

#include "Classes/Battle/BattleContinueLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleContinueLayer nodes of layouts.
class BattleContinueLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleContinueLayerLoader* loader();

    BattleContinueLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
