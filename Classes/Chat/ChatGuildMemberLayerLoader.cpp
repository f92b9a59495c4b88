/*
 * Returns its loader through newLoader; each createNode call gives a fresh layer, without using
 * the parent or reader.
 */
#include "Classes/Chat/ChatGuildMemberLayerLoader.h"

#include "Classes/NewLoader.h"

ChatGuildMemberLayerLoader* ChatGuildMemberLayerLoader::loader() { return kiv::newLoader<ChatGuildMemberLayerLoader>(); }

ChatGuildMemberLayer* ChatGuildMemberLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatGuildMemberLayer::create(); }
