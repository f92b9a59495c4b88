#pragma once

#include "Classes/UnitMenu/MonsterEditDecisionPopupLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterEditDecisionPopupLayer nodes of layouts.
class MonsterEditDecisionPopupLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterEditDecisionPopupLayerLoader* loader();

    MonsterEditDecisionPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
