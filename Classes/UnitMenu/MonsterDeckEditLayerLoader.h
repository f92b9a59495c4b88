#pragma once

#include "Classes/UnitMenu/MonsterDeckEditLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterDeckEditLayer nodes of layouts and applies the layer properties to them.
class MonsterDeckEditLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterDeckEditLayerLoader* loader();

    MonsterDeckEditLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
