#pragma once

#include "Classes/Tutorial/TutorialMiniDescriptionLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialMiniDescriptionLayer nodes of layouts; read as layers.
class TutorialMiniDescriptionLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialMiniDescriptionLayerLoader* loader();

    TutorialMiniDescriptionLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
