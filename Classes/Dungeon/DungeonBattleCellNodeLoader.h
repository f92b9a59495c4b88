#pragma once

#include "Classes/Dungeon/DungeonBattleCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonBattleCellNode nodes of layouts and applies the node properties to them.
class DungeonBattleCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonBattleCellNodeLoader* loader();

    DungeonBattleCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
