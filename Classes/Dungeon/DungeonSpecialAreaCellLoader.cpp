/*
 * Supplies the loader for layouts whose root is a DungeonSpecialAreaCell; createNode ignores its
 * parent and reader arguments.
 */
#include "Classes/Dungeon/DungeonSpecialAreaCellLoader.h"

#include "Classes/NewLoader.h"

DungeonSpecialAreaCellLoader* DungeonSpecialAreaCellLoader::loader() { return kiv::newLoader<DungeonSpecialAreaCellLoader>(); }

DungeonSpecialAreaCell* DungeonSpecialAreaCellLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonSpecialAreaCell::create();
}
