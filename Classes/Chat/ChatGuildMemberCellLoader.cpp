/*
 * Supplies layout loading with guild member cells; createNode ignores its parent and reader,
 * leaving the cell empty.
 */
#include "Classes/Chat/ChatGuildMemberCellLoader.h"

#include "Classes/NewLoader.h"

ChatGuildMemberCellLoader* ChatGuildMemberCellLoader::loader() { return kiv::newLoader<ChatGuildMemberCellLoader>(); }

ChatGuildMemberCell* ChatGuildMemberCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatGuildMemberCell::create(); }
