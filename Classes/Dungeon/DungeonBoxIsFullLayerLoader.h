#pragma once

#include "Classes/Dungeon/DungeonBoxIsFullLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonBoxIsFullLayer roots of layouts and applies the node properties to them.
class DungeonBoxIsFullLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonBoxIsFullLayerLoader* loader();

    DungeonBoxIsFullLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
