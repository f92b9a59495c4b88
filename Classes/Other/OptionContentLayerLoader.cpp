/*
 * Supplies layouts with OptionContentLayer nodes; the parent and reader arguments play no part in
 * it.
 */
#include "Classes/Other/OptionContentLayerLoader.h"

#include "Classes/NewLoader.h"

OptionContentLayerLoader* OptionContentLayerLoader::loader() { return kiv::newLoader<OptionContentLayerLoader>(); }

OptionContentLayer* OptionContentLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return OptionContentLayer::create(); }
