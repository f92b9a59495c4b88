#pragma once

#include "Classes/UnitMenu/MonsterEvolutionPopupLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterEvolutionPopupLayer nodes of layouts.
class MonsterEvolutionPopupLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterEvolutionPopupLayerLoader* loader();

    MonsterEvolutionPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
