/*
 * Supplies the tutorial's earn screen to layouts; each node made also runs that layer's
 * constructor, which rewards the player.
 */
#include "Classes/Tutorial/TutorialDungeonEarnLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialDungeonEarnLayerLoader* TutorialDungeonEarnLayerLoader::loader() { return kiv::newLoader<TutorialDungeonEarnLayerLoader>(); }

TutorialDungeonEarnLayer* TutorialDungeonEarnLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialDungeonEarnLayer::create(); }
