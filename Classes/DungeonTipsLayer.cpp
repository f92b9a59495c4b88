/*
 * Makes the tips screen; a loaded layout needs no further setup here.
 */
#include "Classes/DungeonTipsLayer.h"

#include "engine/base/Create.h"

DungeonTipsLayer* DungeonTipsLayer::create() { return engine::create<DungeonTipsLayer>(); }

void DungeonTipsLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}
