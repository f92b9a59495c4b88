#pragma once

#include "Classes/UnitMenu/MonsterBoxLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterBoxLayer nodes of layouts.
class MonsterBoxLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterBoxLayerLoader* loader();

    MonsterBoxLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
