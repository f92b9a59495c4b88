/*
 * Creates an empty DungeonConfirmLayer for a layout node; widgets and battle are supplied later,
 * so both arguments are ignored.
 */
#include "Classes/Dungeon/DungeonConfirmLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonConfirmLayerLoader* DungeonConfirmLayerLoader::loader() { return kiv::newLoader<DungeonConfirmLayerLoader>(); }

DungeonConfirmLayer* DungeonConfirmLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DungeonConfirmLayer::create();
}
