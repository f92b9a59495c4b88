#pragma once

#include "Classes/Dungeon/DungeonUniteEntryLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonUniteEntryLayer nodes of layouts and applies the node properties to them.
class DungeonUniteEntryLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonUniteEntryLayerLoader* loader();

    DungeonUniteEntryLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
