#pragma once

#include "Classes/Chat/ChatMessagesLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the ChatMessagesLayer nodes of layouts and applies the layer properties to them.
class ChatMessagesLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatMessagesLayerLoader* loader();

    ChatMessagesLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
