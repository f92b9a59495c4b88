/*
 * Supplies the loader for layouts whose root is a DungeonMenuLayer; createNode ignores its parent
 * and reader arguments.
 */
#include "Classes/Dungeon/DungeonMenuLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonMenuLayerLoader* DungeonMenuLayerLoader::loader() { return kiv::newLoader<DungeonMenuLayerLoader>(); }

DungeonMenuLayer* DungeonMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonMenuLayer::create(); }
