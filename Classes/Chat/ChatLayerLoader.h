#pragma once

#include "Classes/Chat/ChatLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the ChatLayer nodes of layouts and applies the layer properties to them.
class ChatLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatLayerLoader* loader();

    ChatLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
