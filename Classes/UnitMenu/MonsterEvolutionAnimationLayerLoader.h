#pragma once

#include "Classes/UnitMenu/MonsterEvolutionAnimationLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterEvolutionAnimationLayer nodes of layouts.
class MonsterEvolutionAnimationLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterEvolutionAnimationLayerLoader* loader();

    MonsterEvolutionAnimationLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
