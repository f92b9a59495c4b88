#pragma once

#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterMaterialConfirmLayer nodes of layouts.
class MonsterMaterialConfirmLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterMaterialConfirmLayerLoader* loader();

    MonsterMaterialConfirmLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
