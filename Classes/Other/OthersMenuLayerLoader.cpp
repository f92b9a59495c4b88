/*
 * Creates OthersMenuLayer roots for layouts, using neither the parent nor the reader it is passed.
 */
#include "Classes/Other/OthersMenuLayerLoader.h"

#include "Classes/NewLoader.h"

OthersMenuLayerLoader* OthersMenuLayerLoader::loader() { return kiv::newLoader<OthersMenuLayerLoader>(); }

OthersMenuLayer* OthersMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return OthersMenuLayer::create(); }
