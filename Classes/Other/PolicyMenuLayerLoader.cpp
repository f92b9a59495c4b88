/*
 * Creates PolicyMenuLayer roots for layouts, using neither the parent nor the reader it is passed.
 */
#include "Classes/Other/PolicyMenuLayerLoader.h"

#include "Classes/NewLoader.h"

PolicyMenuLayerLoader* PolicyMenuLayerLoader::loader() { return kiv::newLoader<PolicyMenuLayerLoader>(); }

PolicyMenuLayer* PolicyMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PolicyMenuLayer::create(); }
