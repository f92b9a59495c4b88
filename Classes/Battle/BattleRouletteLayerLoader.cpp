/*
 * Gives the layout system a loader whose createNode makes a new roulette window, not yet given a
 * unit.
 */
#include "Classes/Battle/BattleRouletteLayerLoader.h"

#include "Classes/NewLoader.h"

BattleRouletteLayerLoader* BattleRouletteLayerLoader::loader() { return kiv::newLoader<BattleRouletteLayerLoader>(); }

BattleRouletteLayer* BattleRouletteLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleRouletteLayer::create(); }
