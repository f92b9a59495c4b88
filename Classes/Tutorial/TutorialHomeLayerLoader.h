#pragma once

#include "Classes/Tutorial/TutorialHomeLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialHomeLayer nodes of layouts and applies the layer properties to them.
class TutorialHomeLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialHomeLayerLoader* loader();

    TutorialHomeLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
