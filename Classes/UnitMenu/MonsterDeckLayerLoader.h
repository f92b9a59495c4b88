#pragma once

#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterDeckLayer nodes of layouts and applies the layer properties to them.
class MonsterDeckLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterDeckLayerLoader* loader();

    MonsterDeckLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
