/*
 * Lets layouts build the starter choice: createNode ignores both arguments and returns a new layer
 * with nothing chosen.
 */
#include "Classes/Tutorial/TutorialMonsterSelectLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialMonsterSelectLayerLoader* TutorialMonsterSelectLayerLoader::loader() {
    return kiv::newLoader<TutorialMonsterSelectLayerLoader>();
}

TutorialMonsterSelectLayer* TutorialMonsterSelectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return TutorialMonsterSelectLayer::create();
}
