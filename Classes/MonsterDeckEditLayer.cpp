/*
 * Creates the deck editing screen through the engine's shared create helper.
 */
#include "Classes/MonsterDeckEditLayer.h"

#include "engine/base/Create.h"

MonsterDeckEditLayer* MonsterDeckEditLayer::create() { return engine::create<MonsterDeckEditLayer>(); }
