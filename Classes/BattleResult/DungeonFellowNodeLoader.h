#pragma once

#include "Classes/BattleResult/DungeonFellowNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonFellowNode nodes of layouts.
class DungeonFellowNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonFellowNodeLoader* loader();

    DungeonFellowNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
