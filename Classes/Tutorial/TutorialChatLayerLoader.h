#pragma once

#include "Classes/Tutorial/TutorialChatLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the TutorialChatLayer nodes of layouts and applies the layer properties to them.
class TutorialChatLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static TutorialChatLayerLoader* loader();

    TutorialChatLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
