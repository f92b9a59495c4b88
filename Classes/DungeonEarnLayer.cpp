/*
 * Makes the earnings screen through the engine's shared create template.
 */
#include "Classes/DungeonEarnLayer.h"

#include "engine/base/Create.h"

DungeonEarnLayer* DungeonEarnLayer::create() { return engine::create<DungeonEarnLayer>(); }
