/*
 * Hands out tower screens through TeamTowerLayer::create, using neither the parent nor the reader.
 */
#include "Classes/Guild/TeamTowerLayerLoader.h"

#include "Classes/NewLoader.h"

TeamTowerLayerLoader* TeamTowerLayerLoader::loader() { return kiv::newLoader<TeamTowerLayerLoader>(); }

TeamTowerLayer* TeamTowerLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return TeamTowerLayer::create();
}
