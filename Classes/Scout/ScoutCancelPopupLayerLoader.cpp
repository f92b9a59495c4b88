/*
 * Supplies the loader and, whenever a node is requested, a new ScoutCancelPopupLayer, ignoring
 * both arguments.
 */
#include "Classes/Scout/ScoutCancelPopupLayerLoader.h"

#include "Classes/NewLoader.h"

ScoutCancelPopupLayerLoader* ScoutCancelPopupLayerLoader::loader() { return kiv::newLoader<ScoutCancelPopupLayerLoader>(); }

ScoutCancelPopupLayer* ScoutCancelPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ScoutCancelPopupLayer::create(); }
