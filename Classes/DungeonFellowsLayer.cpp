/*
 * Makes the fellows screen through the engine's shared create template.
 */
#include "Classes/DungeonFellowsLayer.h"

#include "engine/base/Create.h"

DungeonFellowsLayer* DungeonFellowsLayer::create() { return engine::create<DungeonFellowsLayer>(); }
