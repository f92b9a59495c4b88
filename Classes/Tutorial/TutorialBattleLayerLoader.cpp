/*
 * Makes the layout reader create the scripted battle screen for each node it requests from this
 * loader.
 */
#include "Classes/Tutorial/TutorialBattleLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialBattleLayerLoader* TutorialBattleLayerLoader::loader() { return kiv::newLoader<TutorialBattleLayerLoader>(); }

TutorialBattleLayer* TutorialBattleLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialBattleLayer::create(); }
