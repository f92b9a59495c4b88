/*
 * Supplies the tutorial's roulette to layouts; createNode uses neither the parent nor the reader,
 * just the layer's own create.
 */
#include "Classes/Tutorial/TutorialBattleRouletteLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialBattleRouletteLayerLoader* TutorialBattleRouletteLayerLoader::loader() { return kiv::newLoader<TutorialBattleRouletteLayerLoader>(); }

TutorialBattleRouletteLayer* TutorialBattleRouletteLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialBattleRouletteLayer::create(); }
