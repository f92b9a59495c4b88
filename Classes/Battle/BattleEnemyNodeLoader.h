#pragma once

#include "Classes/Battle/BattleEnemyNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleEnemyNode nodes of layouts.
class BattleEnemyNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleEnemyNodeLoader* loader();

    BattleEnemyNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
