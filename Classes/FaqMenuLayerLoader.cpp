/*
 * Makes the loader and the guide screens; the parent and reader arguments go unused.
 */
#include "Classes/FaqMenuLayerLoader.h"

#include "Classes/NewLoader.h"

FaqMenuLayerLoader* FaqMenuLayerLoader::loader() { return kiv::newLoader<FaqMenuLayerLoader>(); }

FaqMenuLayer* FaqMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return FaqMenuLayer::create(); }
