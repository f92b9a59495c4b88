/*
 * Connects the layout reader to the evolution animation; its timeline nodes are added later, when
 * the layer's onNodeLoaded() runs.
 */
#include "Classes/UnitMenu/MonsterEvolutionAnimationLayerLoader.h"

#include "Classes/NewLoader.h"

MonsterEvolutionAnimationLayerLoader* MonsterEvolutionAnimationLayerLoader::loader() { return kiv::newLoader<MonsterEvolutionAnimationLayerLoader>(); }

MonsterEvolutionAnimationLayer* MonsterEvolutionAnimationLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MonsterEvolutionAnimationLayer::create(); }
