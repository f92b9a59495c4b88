/*
 * Supplies layouts with OthersMenuInfoLayer nodes; the parent and reader passed to createNode play
 * no part.
 */
#include "Classes/Other/OthersMenuInfoLayerLoader.h"

#include "Classes/NewLoader.h"

OthersMenuInfoLayerLoader* OthersMenuInfoLayerLoader::loader() { return kiv::newLoader<OthersMenuInfoLayerLoader>(); }

OthersMenuInfoLayer* OthersMenuInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return OthersMenuInfoLayer::create(); }
