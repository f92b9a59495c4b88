#pragma once

#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleEnemyDamagePopup nodes of layouts.
class BattleEnemyDamagePopupLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleEnemyDamagePopupLoader* loader();

    BattleEnemyDamagePopup* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
