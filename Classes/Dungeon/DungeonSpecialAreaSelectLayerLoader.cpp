/*
 * Plugs the special area screen into layout loading by building it with the class's own create();
 * the parent and reader arguments are unused.
 */
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonSpecialAreaSelectLayerLoader* DungeonSpecialAreaSelectLayerLoader::loader() {
    return kiv::newLoader<DungeonSpecialAreaSelectLayerLoader>();
}

DungeonSpecialAreaSelectLayer* DungeonSpecialAreaSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonSpecialAreaSelectLayer::create();
}
