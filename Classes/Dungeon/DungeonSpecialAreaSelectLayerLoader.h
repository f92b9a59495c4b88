#pragma once

#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonSpecialAreaSelectLayer roots of layouts and applies the node properties to them.
class DungeonSpecialAreaSelectLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonSpecialAreaSelectLayerLoader* loader();

    DungeonSpecialAreaSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
