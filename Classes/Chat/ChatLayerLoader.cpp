/*
 * Returns its loader through newLoader; each createNode call gives a fresh window, unattached.
 */
#include "Classes/Chat/ChatLayerLoader.h"

#include "Classes/NewLoader.h"

ChatLayerLoader* ChatLayerLoader::loader() { return kiv::newLoader<ChatLayerLoader>(); }

ChatLayer* ChatLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ChatLayer::create(); }
