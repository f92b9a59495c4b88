/*
 * Lets a layout contain the activity tab, whose table appears only once the created layer is
 * entered.
 */
#include "Classes/Chat/ChatActivityLayerLoader.h"

#include "Classes/NewLoader.h"

ChatActivityLayerLoader* ChatActivityLayerLoader::loader() { return kiv::newLoader<ChatActivityLayerLoader>(); }

ChatActivityLayer* ChatActivityLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatActivityLayer::create(); }
