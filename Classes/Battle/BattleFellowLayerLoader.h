#pragma once

#include "Classes/Battle/BattleFellowLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleFellowLayer nodes of layouts; read as layers.
class BattleFellowLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleFellowLayerLoader* loader();

    BattleFellowLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
