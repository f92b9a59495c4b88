#pragma once

#include "Classes/UnitMenu/MonsterEvolutionLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterEvolutionLayer nodes of layouts.
class MonsterEvolutionLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterEvolutionLayerLoader* loader();

    MonsterEvolutionLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
