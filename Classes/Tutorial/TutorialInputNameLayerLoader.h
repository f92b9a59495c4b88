#pragma once

#include "Classes/Tutorial/TutorialInputNameLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialInputNameLayer nodes of layouts and applies the layer properties to them.
class TutorialInputNameLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialInputNameLayerLoader* loader();

    TutorialInputNameLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
