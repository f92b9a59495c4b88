#pragma once

#include "Classes/Tutorial/TutorialBattleExplainLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialBattleExplainLayer nodes of layouts and applies the layer properties to them.
class TutorialBattleExplainLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialBattleExplainLayerLoader* loader();

    TutorialBattleExplainLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
