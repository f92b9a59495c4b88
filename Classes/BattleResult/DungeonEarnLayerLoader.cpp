/*
 * Backs the layout reader's requests for DungeonEarnLayer nodes: createNode ignores both arguments
 * and returns DungeonEarnLayer::create().
 */
#include "Classes/BattleResult/DungeonEarnLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonEarnLayerLoader* DungeonEarnLayerLoader::loader() { return kiv::newLoader<DungeonEarnLayerLoader>(); }

DungeonEarnLayer* DungeonEarnLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonEarnLayer::create(); }
