#pragma once

#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterSortSelectLayer nodes of layouts.
class MonsterSortSelectLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterSortSelectLayerLoader* loader();

    MonsterSortSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
