/*
 * Leaves construction to kiv::newLoader for the loader and to MonsterPowerUpLayer::create() for
 * the node, ignoring parent and reader.
 */
#include "Classes/UnitMenu/MonsterPowerUpLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterPowerUpLayerLoader* MonsterPowerUpLayerLoader::loader() { return kiv::newLoader<MonsterPowerUpLayerLoader>(); }

MonsterPowerUpLayer* MonsterPowerUpLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterPowerUpLayer::create(); }
