#pragma once

#include "Classes/UnitMenu/MonsterPowerUpBaseLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterPowerUpBaseLayer nodes of layouts.
class MonsterPowerUpBaseLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterPowerUpBaseLayerLoader* loader();

    MonsterPowerUpBaseLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
