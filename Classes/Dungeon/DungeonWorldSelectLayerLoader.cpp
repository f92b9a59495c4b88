/*
 * Lets a layout build the world choice screen: the loader supplies the root through the screen's
 * own create().
 */
#include "Classes/Dungeon/DungeonWorldSelectLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonWorldSelectLayerLoader* DungeonWorldSelectLayerLoader::loader() { return kiv::newLoader<DungeonWorldSelectLayerLoader>(); }

DungeonWorldSelectLayer* DungeonWorldSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonWorldSelectLayer::create(); }
