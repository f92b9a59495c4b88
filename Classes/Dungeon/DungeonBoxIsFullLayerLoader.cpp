/*
 * Supplies the layout reader with full-box notices; createNode ignores both arguments and returns
 * a new layer.
 */
#include "Classes/Dungeon/DungeonBoxIsFullLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonBoxIsFullLayerLoader* DungeonBoxIsFullLayerLoader::loader() { return kiv::newLoader<DungeonBoxIsFullLayerLoader>(); }

DungeonBoxIsFullLayer* DungeonBoxIsFullLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonBoxIsFullLayer::create(); }
