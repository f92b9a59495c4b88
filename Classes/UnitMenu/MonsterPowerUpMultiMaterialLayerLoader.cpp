/*
 * Connects layouts to the five-at-once picker: one function makes the loader, the other makes a
 * new layer and ignores its arguments.
 */
#include "Classes/UnitMenu/MonsterPowerUpMultiMaterialLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterPowerUpMultiMaterialLayerLoader* MonsterPowerUpMultiMaterialLayerLoader::loader() { return kiv::newLoader<MonsterPowerUpMultiMaterialLayerLoader>(); }

MonsterPowerUpMultiMaterialLayer* MonsterPowerUpMultiMaterialLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterPowerUpMultiMaterialLayer::create(); }
