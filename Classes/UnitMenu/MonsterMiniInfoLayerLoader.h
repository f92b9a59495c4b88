#pragma once

#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterMiniInfoLayer nodes of layouts.
class MonsterMiniInfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterMiniInfoLayerLoader* loader();

    MonsterMiniInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
