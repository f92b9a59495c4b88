#pragma once

#include "Classes/Tutorial/TutorialBattleIntrudeEffectLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialBattleIntrudeEffectLayer nodes of layouts that name a BattleIntrudeEffectLayer.
class TutorialBattleIntrudeEffectLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialBattleIntrudeEffectLayerLoader* loader();

    TutorialBattleIntrudeEffectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
