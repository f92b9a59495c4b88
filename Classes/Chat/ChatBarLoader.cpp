/*
 * Supplies layout loading with chat bars; createNode ignores its parent and reader.
 */
#include "Classes/Chat/ChatBarLoader.h"

#include "Classes/NewLoader.h"

ChatBarLoader* ChatBarLoader::loader() { return kiv::newLoader<ChatBarLoader>(); }

ChatBar* ChatBarLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatBar::create(); }
