/*
 * Hands out loaders through kiv::newLoader and builds each node with
 * MonsterPowerUpBaseLayer::create, ignoring both arguments.
 */
#include "Classes/UnitMenu/MonsterPowerUpBaseLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterPowerUpBaseLayerLoader* MonsterPowerUpBaseLayerLoader::loader() { return kiv::newLoader<MonsterPowerUpBaseLayerLoader>(); }

MonsterPowerUpBaseLayer* MonsterPowerUpBaseLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterPowerUpBaseLayer::create(); }
