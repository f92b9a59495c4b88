#pragma once

#include "Classes/UnitMenu/MonsterEvolutionSelectLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterEvolutionSelectLayer nodes of layouts.
class MonsterEvolutionSelectLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterEvolutionSelectLayerLoader* loader();

    MonsterEvolutionSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
