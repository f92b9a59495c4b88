/*
 * Supplies the tutorial's description popup to layouts; createNode passes on what create returns
 * and uses no argument.
 */
#include "Classes/Tutorial/TutorialDescriptionLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialDescriptionLayerLoader* TutorialDescriptionLayerLoader::loader() { return kiv::newLoader<TutorialDescriptionLayerLoader>(); }

TutorialDescriptionLayer* TutorialDescriptionLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialDescriptionLayer::create(); }
