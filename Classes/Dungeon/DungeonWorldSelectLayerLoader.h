#pragma once

#include "Classes/Dungeon/DungeonWorldSelectLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonWorldSelectLayer roots of layouts and applies the node properties to them.
class DungeonWorldSelectLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonWorldSelectLayerLoader* loader();

    DungeonWorldSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
