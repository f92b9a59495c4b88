/*
 * Gives the layout system a loader whose createNode makes a new reel, its cells not yet assigned.
 */
#include "Classes/Battle/BattleRouletteContainerLoader.h"

#include "Classes/NewLoader.h"

BattleRouletteContainerLoader* BattleRouletteContainerLoader::loader() { return kiv::newLoader<BattleRouletteContainerLoader>(); }

BattleRouletteContainer* BattleRouletteContainerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleRouletteContainer::create(); }
