#pragma once

#include "Classes/Tutorial/TutorialMainMenuLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialMainMenuLayer nodes of layouts and applies the layer properties to them.
class TutorialMainMenuLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialMainMenuLayerLoader* loader();

    TutorialMainMenuLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
