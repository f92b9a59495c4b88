/*
 * Builds a cell through the engine's shared create helper.
 */
#include "Classes/BattleRouletteCell.h"

#include "engine/base/Create.h"

BattleRouletteCell* BattleRouletteCell::create() { return engine::create<BattleRouletteCell>(); }
