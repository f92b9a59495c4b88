/*
 * Builds a reel through the engine's shared create helper.
 */
#include "Classes/BattleRouletteContainer.h"

#include "engine/base/Create.h"

BattleRouletteContainer* BattleRouletteContainer::create() { return engine::create<BattleRouletteContainer>(); }
