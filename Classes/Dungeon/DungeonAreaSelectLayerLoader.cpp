/*
 * Hands the layout reader layers built by their own create(), with the loader coming from the
 * shared newLoader helper.
 */
#include "Classes/Dungeon/DungeonAreaSelectLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonAreaSelectLayerLoader* DungeonAreaSelectLayerLoader::loader() { return kiv::newLoader<DungeonAreaSelectLayerLoader>(); }

DungeonAreaSelectLayer* DungeonAreaSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonAreaSelectLayer::create(); }
