#pragma once

#include "Classes/Tutorial/TutorialMonsterSelectLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialMonsterSelectLayer nodes of layouts and applies the layer properties to them.
class TutorialMonsterSelectLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialMonsterSelectLayerLoader* loader();

    TutorialMonsterSelectLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
