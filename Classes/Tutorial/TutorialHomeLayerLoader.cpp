/*
 * Creates the tutorial's home screen for layouts; the node and reader arguments are ignored.
 */
#include "Classes/Tutorial/TutorialHomeLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialHomeLayerLoader* TutorialHomeLayerLoader::loader() { return kiv::newLoader<TutorialHomeLayerLoader>(); }

TutorialHomeLayer* TutorialHomeLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialHomeLayer::create(); }
