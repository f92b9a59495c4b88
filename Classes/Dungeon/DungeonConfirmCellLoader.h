#pragma once

#include "Classes/Dungeon/DungeonConfirmCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonConfirmCell nodes of layouts and applies the node properties to them.
class DungeonConfirmCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonConfirmCellLoader* loader();

    DungeonConfirmCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
