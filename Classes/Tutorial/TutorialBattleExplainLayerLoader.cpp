/*
 * Lets the layout reader build guide overlays: it asks this loader for a node and gets a new
 * overlay.
 */
#include "Classes/Tutorial/TutorialBattleExplainLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialBattleExplainLayerLoader* TutorialBattleExplainLayerLoader::loader() {
    return kiv::newLoader<TutorialBattleExplainLayerLoader>();
}

TutorialBattleExplainLayer* TutorialBattleExplainLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return TutorialBattleExplainLayer::create();
}
