#pragma once

#include "Classes/Dungeon/DungeonSpecialAreaCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonSpecialAreaCell roots of layouts and applies the node properties to them.
class DungeonSpecialAreaCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonSpecialAreaCellLoader* loader();

    DungeonSpecialAreaCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
