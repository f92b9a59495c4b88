/*
 * Lets layouts build the popup: the loader's createNode ignores parent and reader and returns a
 * newly created popup each time.
 */
#include "Classes/Tutorial/TutorialMiniDescriptionLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialMiniDescriptionLayerLoader* TutorialMiniDescriptionLayerLoader::loader() { return kiv::newLoader<TutorialMiniDescriptionLayerLoader>(); }

TutorialMiniDescriptionLayer* TutorialMiniDescriptionLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialMiniDescriptionLayer::create(); }
