#pragma once

#include "Classes/Dungeon/DungeonMenuLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonMenuLayer roots of layouts and applies the node properties to them.
class DungeonMenuLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonMenuLayerLoader* loader();

    DungeonMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
