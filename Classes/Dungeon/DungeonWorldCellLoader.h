#pragma once

#include "Classes/Dungeon/DungeonWorldCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonWorldCell roots of layouts and applies the node properties to them.
class DungeonWorldCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonWorldCellLoader* loader();

    DungeonWorldCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
