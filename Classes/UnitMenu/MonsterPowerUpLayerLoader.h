#pragma once

#include "Classes/UnitMenu/MonsterPowerUpLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterPowerUpLayer nodes of layouts.
class MonsterPowerUpLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterPowerUpLayerLoader* loader();

    MonsterPowerUpLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
