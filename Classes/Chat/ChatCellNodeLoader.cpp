/*
 * Supplies layout loading with message cells; createNode ignores its parent and reader.
 */
#include "Classes/Chat/ChatCellNodeLoader.h"

#include "Classes/NewLoader.h"

ChatCellNodeLoader* ChatCellNodeLoader::loader() { return kiv::newLoader<ChatCellNodeLoader>(); }

ChatCellNode* ChatCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatCellNode::create(); }
