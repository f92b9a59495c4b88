#pragma once

#include "Classes/Tutorial/TutorialBattlePlayerLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialBattlePlayerLayer nodes of layouts that name a BattlePlayerLayer; read as layers.
class TutorialBattlePlayerLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialBattlePlayerLayerLoader* loader();

    TutorialBattlePlayerLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
