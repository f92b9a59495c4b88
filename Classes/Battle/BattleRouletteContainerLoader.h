#pragma once

#include "Classes/Battle/BattleRouletteContainer.h"
#include "engine/layout/LayerLoader.h"

// Makes the BattleRouletteContainer nodes of layouts; read as layers, so a layout's colour, opacity and blending are not applied.
class BattleRouletteContainerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static BattleRouletteContainerLoader* loader();

    BattleRouletteContainer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
