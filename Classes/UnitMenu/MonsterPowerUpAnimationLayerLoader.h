#pragma once

#include "Classes/UnitMenu/MonsterPowerUpAnimationLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterPowerUpAnimationLayer nodes of layouts.
class MonsterPowerUpAnimationLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterPowerUpAnimationLayerLoader* loader();

    MonsterPowerUpAnimationLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
