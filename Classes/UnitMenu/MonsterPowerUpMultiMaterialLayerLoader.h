#pragma once

#include "Classes/UnitMenu/MonsterPowerUpMultiMaterialLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterPowerUpMultiMaterialLayer nodes of layouts.
class MonsterPowerUpMultiMaterialLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterPowerUpMultiMaterialLayerLoader* loader();

    MonsterPowerUpMultiMaterialLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
