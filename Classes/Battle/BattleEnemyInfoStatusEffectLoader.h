#pragma once

#include "Classes/Battle/BattleEnemyInfoStatusEffect.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleEnemyInfoStatusEffect nodes of layouts.
class BattleEnemyInfoStatusEffectLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleEnemyInfoStatusEffectLoader* loader();

    BattleEnemyInfoStatusEffect* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
