#pragma once

#include "Classes/Chat/ChatPartyInvitationNode.h"
#include "engine/layout/NodeLoader.h"

// Makes the ChatPartyInvitationNode nodes of layouts and applies the node properties to them.
class ChatPartyInvitationNodeLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static ChatPartyInvitationNodeLoader* loader();

    ChatPartyInvitationNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
