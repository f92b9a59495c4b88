/*
 * Lets a layout build a world row, taking each new cell from DungeonWorldCell::create().
 */
#include "Classes/Dungeon/DungeonWorldCellLoader.h"

#include "Classes/NewLoader.h"

DungeonWorldCellLoader* DungeonWorldCellLoader::loader() { return kiv::newLoader<DungeonWorldCellLoader>(); }

DungeonWorldCell* DungeonWorldCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonWorldCell::create(); }
