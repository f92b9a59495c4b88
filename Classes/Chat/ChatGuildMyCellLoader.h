#pragma once

#include "Classes/Chat/ChatGuildMyCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the ChatGuildMyCell nodes of layouts and applies the node properties to them.
class ChatGuildMyCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatGuildMyCellLoader* loader();

    ChatGuildMyCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
