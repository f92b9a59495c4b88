/*
 * Hands the layout reader a new DungeonReconnectLayer for each createNode() call; parent and
 * reader are ignored.
 */
#include "Classes/DungeonReconnectLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonReconnectLayerLoader* DungeonReconnectLayerLoader::loader() { return kiv::newLoader<DungeonReconnectLayerLoader>(); }

DungeonReconnectLayer* DungeonReconnectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonReconnectLayer::create();
}
