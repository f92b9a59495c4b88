#pragma once

#include "Classes/Battle/BattleStaminaIndicator.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleStaminaIndicator nodes of layouts.
class BattleStaminaIndicatorLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleStaminaIndicatorLoader* loader();

    BattleStaminaIndicator* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
