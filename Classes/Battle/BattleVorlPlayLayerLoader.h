#pragma once

#include "Classes/Battle/BattleVorlPlayLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the BattleVorlPlayLayer nodes of layouts.
class BattleVorlPlayLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleVorlPlayLayerLoader* loader();

    BattleVorlPlayLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
