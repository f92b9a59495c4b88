/*
 * The loader makes nodes through the layer's own create, ignoring the parent and reader it is
 * given.
 */
#include "Classes/UnitMenu/MonsterEvolutionLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterEvolutionLayerLoader* MonsterEvolutionLayerLoader::loader() { return kiv::newLoader<MonsterEvolutionLayerLoader>(); }

MonsterEvolutionLayer* MonsterEvolutionLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterEvolutionLayer::create(); }
