/*
 * Creates the tutorial's bottom menu for layouts; the node and reader arguments are ignored.
 */
#include "Classes/Tutorial/TutorialMainMenuLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialMainMenuLayerLoader* TutorialMainMenuLayerLoader::loader() { return kiv::newLoader<TutorialMainMenuLayerLoader>(); }

TutorialMainMenuLayer* TutorialMainMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialMainMenuLayer::create(); }
