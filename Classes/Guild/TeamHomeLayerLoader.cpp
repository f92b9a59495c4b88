/*
 * Makes a new TeamHomeLayer for the layout reader, using neither the parent nor the reader passed
 * in.
 */
#include "Classes/Guild/TeamHomeLayerLoader.h"

#include "Classes/NewLoader.h"

TeamHomeLayerLoader* TeamHomeLayerLoader::loader() { return kiv::newLoader<TeamHomeLayerLoader>(); }

TeamHomeLayer* TeamHomeLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamHomeLayer::create(); }
