/*
 * Supplies layouts with re-login screens: loader() makes the factory, createNode() the layer.
 */
#include "Classes/Login/ReloginLayerLoader.h"

#include "Classes/NewLoader.h"

ReloginLayerLoader* ReloginLayerLoader::loader() { return kiv::newLoader<ReloginLayerLoader>(); }

ReloginLayer* ReloginLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ReloginLayer::create(); }
