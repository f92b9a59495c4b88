#pragma once

#include "Classes/DungeonReconnectLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonReconnectLayer nodes of layouts and applies the layer properties to them.
class DungeonReconnectLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonReconnectLayerLoader* loader();

    DungeonReconnectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
