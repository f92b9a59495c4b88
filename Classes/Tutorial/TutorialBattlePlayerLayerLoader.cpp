/*
 * Supplies the tutorial's player panel to layouts: createNode ignores its parent and reader and
 * hands back a new layer.
 */
#include "Classes/Tutorial/TutorialBattlePlayerLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialBattlePlayerLayerLoader* TutorialBattlePlayerLayerLoader::loader() { return kiv::newLoader<TutorialBattlePlayerLayerLoader>(); }

TutorialBattlePlayerLayer* TutorialBattlePlayerLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialBattlePlayerLayer::create(); }
