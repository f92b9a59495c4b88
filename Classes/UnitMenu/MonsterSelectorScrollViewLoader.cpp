/*
 * Lets layouts create the unit grid: the loader hands out grids from the grid's own factory,
 * whatever parent or reader it gets.
 */
#include "Classes/UnitMenu/MonsterSelectorScrollViewLoader.h"

#include "Classes/NewLoader.h"

MonsterSelectorScrollViewLoader* MonsterSelectorScrollViewLoader::loader() {
    return kiv::newLoader<MonsterSelectorScrollViewLoader>();
}

MonsterSelectorScrollView* MonsterSelectorScrollViewLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterSelectorScrollView::create();
}
