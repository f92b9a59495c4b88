#pragma once

#include "Classes/Chat/ChatActivityLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the ChatActivityLayer nodes of layouts and applies the layer properties to them.
class ChatActivityLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatActivityLayerLoader* loader();

    ChatActivityLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
