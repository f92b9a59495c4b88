#pragma once

#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"
#include "engine/layout/LayerLoader.h"

// Makes the MonsterInfoRouletteCell nodes of layouts.
class MonsterInfoRouletteCellLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static MonsterInfoRouletteCellLoader* loader();

    MonsterInfoRouletteCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
