/*
 * Creates an empty DungeonConfirmCell for a layout node; its widgets are bound afterwards by name,
 * so both arguments are ignored.
 */
#include "Classes/Dungeon/DungeonConfirmCellLoader.h"

#include "Classes/NewLoader.h"

DungeonConfirmCellLoader* DungeonConfirmCellLoader::loader() { return kiv::newLoader<DungeonConfirmCellLoader>(); }

DungeonConfirmCell* DungeonConfirmCellLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonConfirmCell::create();
}
