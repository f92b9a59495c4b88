#pragma once

#include "Classes/Chat/ChatCellNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the ChatCellNode nodes of layouts and applies the node properties to them.
class ChatCellNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatCellNodeLoader* loader();

    ChatCellNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
