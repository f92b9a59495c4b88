/*
 * Hands out the layout loader and builds an empty popup for the reader to fill.
 */
#include "Classes/Scout/ScoutPopupLayerLoader.h"

#include "Classes/NewLoader.h"

ScoutPopupLayerLoader* ScoutPopupLayerLoader::loader() { return kiv::newLoader<ScoutPopupLayerLoader>(); }

ScoutPopupLayer* ScoutPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return ScoutPopupLayer::create(); }
