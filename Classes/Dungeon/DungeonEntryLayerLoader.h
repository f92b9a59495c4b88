#pragma once

#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonEntryLayer roots of layouts and applies the node properties to them.
class DungeonEntryLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonEntryLayerLoader* loader();

    DungeonEntryLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
