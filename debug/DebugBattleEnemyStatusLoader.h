#pragma once

#include "debug/DebugBattleEnemyStatus.h"
#include "engine/layout/LayerLoader.h"

// Makes the developer battle screen at the root of the battle layout, in the battle loader's place.
class DebugBattleEnemyStatusLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static DebugBattleEnemyStatusLoader* loader();

    DebugBattleEnemyStatus* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
