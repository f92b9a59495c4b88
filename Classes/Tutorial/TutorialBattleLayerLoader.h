#pragma once

#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialBattleLayer nodes of layouts and applies the layer properties to them.
class TutorialBattleLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialBattleLayerLoader* loader();

    TutorialBattleLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
