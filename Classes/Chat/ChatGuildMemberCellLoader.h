#pragma once

#include "Classes/Chat/ChatGuildMemberCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the ChatGuildMemberCell nodes of layouts and applies the node properties to them.
class ChatGuildMemberCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatGuildMemberCellLoader* loader();

    ChatGuildMemberCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
