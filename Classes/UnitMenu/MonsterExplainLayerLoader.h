#pragma once

#include "Classes/UnitMenu/MonsterExplainLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterExplainLayer nodes of layouts.
class MonsterExplainLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterExplainLayerLoader* loader();

    MonsterExplainLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
