/*
 * The loader hands layouts a popup from its own create, so neither the parent nor the reader
 * affects the result.
 */
#include "Classes/UnitMenu/MonsterEvolutionPopupLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterEvolutionPopupLayerLoader* MonsterEvolutionPopupLayerLoader::loader() { return kiv::newLoader<MonsterEvolutionPopupLayerLoader>(); }

MonsterEvolutionPopupLayer* MonsterEvolutionPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterEvolutionPopupLayer::create(); }
