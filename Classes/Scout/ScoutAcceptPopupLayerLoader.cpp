/*
 * Supplies the loader and, whenever a node is requested, a new ScoutAcceptPopupLayer, ignoring
 * both arguments.
 */
#include "Classes/Scout/ScoutAcceptPopupLayerLoader.h"

#include "Classes/NewLoader.h"

ScoutAcceptPopupLayerLoader* ScoutAcceptPopupLayerLoader::loader() { return kiv::newLoader<ScoutAcceptPopupLayerLoader>(); }

ScoutAcceptPopupLayer* ScoutAcceptPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ScoutAcceptPopupLayer::create(); }
