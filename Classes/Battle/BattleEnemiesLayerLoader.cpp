/*
 * Hands the layout reader a fresh BattleEnemiesLayer for each such node; the parent and reader
 * arguments are ignored.
 */
#include "Classes/Battle/BattleEnemiesLayerLoader.h"

#include "Classes/NewLoader.h"

BattleEnemiesLayerLoader* BattleEnemiesLayerLoader::loader() { return kiv::newLoader<BattleEnemiesLayerLoader>(); }

BattleEnemiesLayer* BattleEnemiesLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleEnemiesLayer::create(); }
