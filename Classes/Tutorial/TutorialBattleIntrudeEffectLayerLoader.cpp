/*
 * Supplies the tutorial's own banner layer whenever the layout reader asks this loader for a node,
 * so the script can control its slots.
 */
#include "Classes/Tutorial/TutorialBattleIntrudeEffectLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialBattleIntrudeEffectLayerLoader* TutorialBattleIntrudeEffectLayerLoader::loader() { return kiv::newLoader<TutorialBattleIntrudeEffectLayerLoader>(); }

TutorialBattleIntrudeEffectLayer* TutorialBattleIntrudeEffectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialBattleIntrudeEffectLayer::create(); }
