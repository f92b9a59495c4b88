#pragma once

#include "Classes/Tutorial/TutorialDescriptionLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialDescriptionLayer nodes of layouts; read as layers.
class TutorialDescriptionLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialDescriptionLayerLoader* loader();

    TutorialDescriptionLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
