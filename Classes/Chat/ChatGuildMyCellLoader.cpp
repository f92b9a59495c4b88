/*
 * Returns its loader through newLoader; each createNode call gives a fresh cell, unattached to the
 * parent.
 */
#include "Classes/Chat/ChatGuildMyCellLoader.h"

#include "Classes/NewLoader.h"

ChatGuildMyCellLoader* ChatGuildMyCellLoader::loader() { return kiv::newLoader<ChatGuildMyCellLoader>(); }

ChatGuildMyCell* ChatGuildMyCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatGuildMyCell::create(); }
