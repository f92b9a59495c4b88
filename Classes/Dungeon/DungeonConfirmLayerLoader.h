#pragma once

#include "Classes/Dungeon/DungeonConfirmLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the DungeonConfirmLayer nodes of layouts and applies the layer properties to them.
class DungeonConfirmLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonConfirmLayerLoader* loader();

    DungeonConfirmLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
