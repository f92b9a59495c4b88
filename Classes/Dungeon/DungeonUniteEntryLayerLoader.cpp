/*
 * Lets a layout build the dungeon entry screen: the loader supplies the node through the screen's
 * own create().
 */
#include "Classes/Dungeon/DungeonUniteEntryLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonUniteEntryLayerLoader* DungeonUniteEntryLayerLoader::loader() { return kiv::newLoader<DungeonUniteEntryLayerLoader>(); }

DungeonUniteEntryLayer* DungeonUniteEntryLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonUniteEntryLayer::create(); }
