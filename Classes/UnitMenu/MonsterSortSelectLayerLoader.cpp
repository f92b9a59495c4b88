/*
 * Supplies the layout reader with sort popups: loader makes the factory object, and createNode
 * ignores parent and reader.
 */
#include "Classes/UnitMenu/MonsterSortSelectLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterSortSelectLayerLoader* MonsterSortSelectLayerLoader::loader() {
    return kiv::newLoader<MonsterSortSelectLayerLoader>();
}

MonsterSortSelectLayer* MonsterSortSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MonsterSortSelectLayer::create();
}
