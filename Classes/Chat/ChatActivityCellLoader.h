#pragma once

#include "Classes/Chat/ChatActivityCell.h"
#include "engine/layout/NodeLoader.h"

// Makes the ChatActivityCell nodes of layouts and applies the node properties to them.
class ChatActivityCellLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatActivityCellLoader* loader();

    ChatActivityCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
