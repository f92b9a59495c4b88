/*
 * Hands the layout reader its title screens: loader() makes the factory, createNode() the layer.
 */
#include "Classes/Login/OpeningTitleLayerLoader.h"

#include "Classes/NewLoader.h"

OpeningTitleLayerLoader* OpeningTitleLayerLoader::loader() { return kiv::newLoader<OpeningTitleLayerLoader>(); }

OpeningTitleLayer* OpeningTitleLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return OpeningTitleLayer::create();
}
