/*
 * Supplies the layout system with single-slot picker nodes through
 * MonsterPowerUpMaterialLayer::create(); the parent and reader arguments are not used.
 */
#include "Classes/UnitMenu/MonsterPowerUpMaterialLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterPowerUpMaterialLayerLoader* MonsterPowerUpMaterialLayerLoader::loader() { return kiv::newLoader<MonsterPowerUpMaterialLayerLoader>(); }

MonsterPowerUpMaterialLayer* MonsterPowerUpMaterialLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterPowerUpMaterialLayer::create(); }
