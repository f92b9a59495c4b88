#pragma once

#include "Classes/Chat/ChatGuildMemberLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the ChatGuildMemberLayer nodes of layouts and applies the layer properties to them.
class ChatGuildMemberLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatGuildMemberLayerLoader* loader();

    ChatGuildMemberLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
