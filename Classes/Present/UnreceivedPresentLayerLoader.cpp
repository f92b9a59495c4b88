/*
 * Supplies the layout reader with UnreceivedPresentLayer nodes, built by the layer's own create()
 * whatever parent or reader is passed.
 */
#include "Classes/Present/UnreceivedPresentLayerLoader.h"

#include "Classes/NewLoader.h"

UnreceivedPresentLayerLoader* UnreceivedPresentLayerLoader::loader() { return kiv::newLoader<UnreceivedPresentLayerLoader>(); }

UnreceivedPresentLayer* UnreceivedPresentLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return UnreceivedPresentLayer::create(); }
