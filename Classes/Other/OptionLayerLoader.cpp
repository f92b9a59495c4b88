/*
 * Supplies layouts with OptionLayer screens, each made by OptionLayer::create regardless of the
 * arguments.
 */
#include "Classes/Other/OptionLayerLoader.h"

#include "Classes/NewLoader.h"

OptionLayerLoader* OptionLayerLoader::loader() { return kiv::newLoader<OptionLayerLoader>(); }

OptionLayer* OptionLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return OptionLayer::create(); }
