/*
 * Hands out loaders through kiv::newLoader and builds each node with
 * MonsterPowerUpAnimationLayer::create, using neither the parent nor the reader.
 */
#include "Classes/UnitMenu/MonsterPowerUpAnimationLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterPowerUpAnimationLayerLoader* MonsterPowerUpAnimationLayerLoader::loader() { return kiv::newLoader<MonsterPowerUpAnimationLayerLoader>(); }

MonsterPowerUpAnimationLayer* MonsterPowerUpAnimationLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterPowerUpAnimationLayer::create(); }
