#pragma once

#include "Classes/UnitMenu/MonsterMenuLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterMenuLayer nodes of layouts.
class MonsterMenuLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterMenuLayerLoader* loader();

    MonsterMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
