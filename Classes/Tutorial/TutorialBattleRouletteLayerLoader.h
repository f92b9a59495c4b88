#pragma once

#include "Classes/Tutorial/TutorialBattleRouletteLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialBattleRouletteLayer nodes of layouts that name a BattleRouletteLayer; read as layers.
class TutorialBattleRouletteLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialBattleRouletteLayerLoader* loader();

    TutorialBattleRouletteLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
