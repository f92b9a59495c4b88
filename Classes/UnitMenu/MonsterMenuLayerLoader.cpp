/*
 * Gives the layout reader a loader for the units menu and a new menu layer per createNode call.
 */
#include "Classes/UnitMenu/MonsterMenuLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterMenuLayerLoader* MonsterMenuLayerLoader::loader() { return kiv::newLoader<MonsterMenuLayerLoader>(); }

MonsterMenuLayer* MonsterMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterMenuLayer::create(); }
