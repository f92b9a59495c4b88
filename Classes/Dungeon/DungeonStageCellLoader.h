#pragma once

#include "Classes/Dungeon/DungeonStageCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonStageCell roots of layouts and applies the node properties to them.
class DungeonStageCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonStageCellLoader* loader();

    DungeonStageCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
