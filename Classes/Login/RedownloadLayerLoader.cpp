/*
 * Gives layouts their re-download screens: loader() makes the factory, createNode() the layer.
 */
#include "Classes/Login/RedownloadLayerLoader.h"

#include "Classes/NewLoader.h"

RedownloadLayerLoader* RedownloadLayerLoader::loader() { return kiv::newLoader<RedownloadLayerLoader>(); }

RedownloadLayer* RedownloadLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return RedownloadLayer::create(); }
