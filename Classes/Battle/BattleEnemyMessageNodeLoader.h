#pragma once

#include "Classes/Battle/BattleEnemyMessageNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleEnemyMessageNode nodes of layouts.
class BattleEnemyMessageNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleEnemyMessageNodeLoader* loader();

    BattleEnemyMessageNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
