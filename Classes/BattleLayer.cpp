/*
 * Makes the battle layer through the engine's shared create helper.
 */
#include "Classes/BattleLayer.h"

#include "engine/base/Create.h"

BattleLayer* BattleLayer::create() { return engine::create<BattleLayer>(); }
