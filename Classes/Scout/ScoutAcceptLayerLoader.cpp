/*
 * Supplies the loader and, whenever a node is requested, a new ScoutAcceptLayer, ignoring both
 * arguments.
 */
#include "Classes/Scout/ScoutAcceptLayerLoader.h"

#include "Classes/NewLoader.h"

ScoutAcceptLayerLoader* ScoutAcceptLayerLoader::loader() { return kiv::newLoader<ScoutAcceptLayerLoader>(); }

ScoutAcceptLayer* ScoutAcceptLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ScoutAcceptLayer::create(); }
