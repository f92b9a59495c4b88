/*
 * Gets the loader from the shared kiv helper and answers a node request with a new
 * DungeonTipsLayer.
 */
#include "Classes/BattleResult/DungeonTipsLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonTipsLayerLoader* DungeonTipsLayerLoader::loader() { return kiv::newLoader<DungeonTipsLayerLoader>(); }

DungeonTipsLayer* DungeonTipsLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonTipsLayer::create(); }
