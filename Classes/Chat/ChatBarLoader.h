#pragma once

#include "Classes/Chat/ChatBar.h"
#include "engine/layout/LayerLoader.h"

// Makes the ChatBar nodes of layouts and applies the layer properties to them.
class ChatBarLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatBarLoader* loader();

    ChatBar* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
