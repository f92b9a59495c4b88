/*
 * Hands the layout reader a new DungeonDeckPagingLayer for each createNode() call; parent and
 * reader are ignored.
 */
#include "Classes/DungeonDeckPagingLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonDeckPagingLayerLoader* DungeonDeckPagingLayerLoader::loader() { return kiv::newLoader<DungeonDeckPagingLayerLoader>(); }

DungeonDeckPagingLayer* DungeonDeckPagingLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonDeckPagingLayer::create(); }
