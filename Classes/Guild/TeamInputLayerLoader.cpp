/*
 * Supplies the layout reader with bare TeamInputLayer nodes; neither the parent nor the reader
 * influences them.
 */
#include "Classes/Guild/TeamInputLayerLoader.h"

#include "Classes/NewLoader.h"

TeamInputLayerLoader* TeamInputLayerLoader::loader() { return kiv::newLoader<TeamInputLayerLoader>(); }

TeamInputLayer* TeamInputLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamInputLayer::create(); }
