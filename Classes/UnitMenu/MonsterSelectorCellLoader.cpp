/*
 * Lets layouts create selector cells: loader() makes the loader, and createNode returns a cell
 * with no unit bound.
 */
#include "Classes/UnitMenu/MonsterSelectorCellLoader.h"

#include "Classes/NewLoader.h"

MonsterSelectorCellLoader* MonsterSelectorCellLoader::loader() { return kiv::newLoader<MonsterSelectorCellLoader>(); }

MonsterSelectorCell* MonsterSelectorCellLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterSelectorCell::create();
}
