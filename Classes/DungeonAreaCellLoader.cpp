/*
 * Hands the layout reader a fresh DungeonAreaCell per createNode() call; parent and reader are
 * ignored.
 */
#include "Classes/DungeonAreaCellLoader.h"

#include "Classes/NewLoader.h"

DungeonAreaCellLoader* DungeonAreaCellLoader::loader() { return kiv::newLoader<DungeonAreaCellLoader>(); }

DungeonAreaCell* DungeonAreaCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonAreaCell::create(); }
