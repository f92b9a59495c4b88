/*
 * Loader glue: a layout's swallowing layers come from TouchSwallowLayer::create, with parent and
 * reader ignored.
 */
#include "Classes/TouchSwallowLayerLoader.h"

#include "Classes/NewLoader.h"

TouchSwallowLayerLoader* TouchSwallowLayerLoader::loader() { return kiv::newLoader<TouchSwallowLayerLoader>(); }

TouchSwallowLayer* TouchSwallowLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TouchSwallowLayer::create(); }
