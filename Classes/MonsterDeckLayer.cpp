/*
 * Creates the deck overview screen through the engine's shared create helper.
 */
#include "Classes/MonsterDeckLayer.h"

#include "engine/base/Create.h"

MonsterDeckLayer* MonsterDeckLayer::create() { return engine::create<MonsterDeckLayer>(); }
