#pragma once

#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterInfoLayer nodes of layouts.
class MonsterInfoLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterInfoLayerLoader* loader();

    MonsterInfoLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
