/*
 * Supplies layouts with LoginBonusLayer nodes: loader() makes the factory, createNode a new layer
 * per call.
 */
#include "Classes/LoginBonusLayerLoader.h"

#include "Classes/NewLoader.h"

LoginBonusLayerLoader* LoginBonusLayerLoader::loader() { return kiv::newLoader<LoginBonusLayerLoader>(); }

LoginBonusLayer* LoginBonusLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return LoginBonusLayer::create(); }
