/*
 * Gives the layout system a loader whose createNode makes a new, still unfilled roulette cell.
 */
#include "Classes/Battle/BattleRouletteCellLoader.h"

#include "Classes/NewLoader.h"

BattleRouletteCellLoader* BattleRouletteCellLoader::loader() { return kiv::newLoader<BattleRouletteCellLoader>(); }

BattleRouletteCell* BattleRouletteCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleRouletteCell::create(); }
