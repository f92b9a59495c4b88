/*
 * Gives the layout reader its BattleLayer nodes; the parent and reader arguments go unused.
 */
#include "Classes/Battle/BattleLayerLoader.h"

#include "Classes/NewLoader.h"

BattleLayerLoader* BattleLayerLoader::loader() { return kiv::newLoader<BattleLayerLoader>(); }

BattleLayer* BattleLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleLayer::create(); }
