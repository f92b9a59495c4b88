/*
 * Supplies ChatMessagesLayer nodes to the layout reader; createNode uses neither the parent nor
 * the reader.
 */
#include "Classes/Chat/ChatMessagesLayerLoader.h"

#include "Classes/NewLoader.h"

ChatMessagesLayerLoader* ChatMessagesLayerLoader::loader() { return kiv::newLoader<ChatMessagesLayerLoader>(); }

ChatMessagesLayer* ChatMessagesLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatMessagesLayer::create(); }
