#pragma once

#include "Classes/Battle/BattleEnemyInfoBar.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleEnemyInfoBar nodes of layouts.
class BattleEnemyInfoBarLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleEnemyInfoBarLoader* loader();

    BattleEnemyInfoBar* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
