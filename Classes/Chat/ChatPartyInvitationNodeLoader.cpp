/*
 * Supplies ChatPartyInvitationNode objects to the layout reader; each starts empty and is filled
 * later through setPartyRoom.
 */
#include "Classes/Chat/ChatPartyInvitationNodeLoader.h"

#include "Classes/NewLoader.h"

ChatPartyInvitationNodeLoader* ChatPartyInvitationNodeLoader::loader() { return kiv::newLoader<ChatPartyInvitationNodeLoader>(); }

ChatPartyInvitationNode* ChatPartyInvitationNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatPartyInvitationNode::create(); }
