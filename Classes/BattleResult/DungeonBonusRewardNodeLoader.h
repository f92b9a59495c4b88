#pragma once

#include "Classes/BattleResult/DungeonBonusRewardNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the DungeonBonusRewardNode nodes of layouts.
class DungeonBonusRewardNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DungeonBonusRewardNodeLoader* loader();

    DungeonBonusRewardNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
