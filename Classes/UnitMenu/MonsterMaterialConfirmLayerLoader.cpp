/*
 * Gives the layout reader a loader for the material confirmation and, for each createNode call, a
 * newly created layer.
 */
#include "Classes/UnitMenu/MonsterMaterialConfirmLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterMaterialConfirmLayerLoader* MonsterMaterialConfirmLayerLoader::loader() { return kiv::newLoader<MonsterMaterialConfirmLayerLoader>(); }

MonsterMaterialConfirmLayer* MonsterMaterialConfirmLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterMaterialConfirmLayer::create(); }
