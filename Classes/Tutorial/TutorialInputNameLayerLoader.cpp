/*
 * Creates the name entry screen for layouts; the node and reader arguments are ignored.
 */
#include "Classes/Tutorial/TutorialInputNameLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialInputNameLayerLoader* TutorialInputNameLayerLoader::loader() { return kiv::newLoader<TutorialInputNameLayerLoader>(); }

TutorialInputNameLayer* TutorialInputNameLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialInputNameLayer::create(); }
