/*
 * Each createNode call gives a new selection layer; the layer fills itself later, in onNodeLoaded,
 * not here.
 */
#include "Classes/UnitMenu/MonsterEvolutionSelectLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterEvolutionSelectLayerLoader* MonsterEvolutionSelectLayerLoader::loader() { return kiv::newLoader<MonsterEvolutionSelectLayerLoader>(); }

MonsterEvolutionSelectLayer* MonsterEvolutionSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterEvolutionSelectLayer::create(); }
