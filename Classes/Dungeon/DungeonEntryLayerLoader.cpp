/*
 * Supplies the loader for layouts whose root is a DungeonEntryLayer; createNode ignores its parent
 * and reader arguments.
 */
#include "Classes/Dungeon/DungeonEntryLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonEntryLayerLoader* DungeonEntryLayerLoader::loader() { return kiv::newLoader<DungeonEntryLayerLoader>(); }

DungeonEntryLayer* DungeonEntryLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonEntryLayer::create(); }
