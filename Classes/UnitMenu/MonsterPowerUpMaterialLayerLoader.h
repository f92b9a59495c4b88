#pragma once

#include "Classes/UnitMenu/MonsterPowerUpMaterialLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterPowerUpMaterialLayer nodes of layouts.
class MonsterPowerUpMaterialLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterPowerUpMaterialLayerLoader* loader();

    MonsterPowerUpMaterialLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
