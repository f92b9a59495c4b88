#pragma once

#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonAreaSelectLayer roots of layouts and applies the node properties to them.
class DungeonAreaSelectLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonAreaSelectLayerLoader* loader();

    DungeonAreaSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
