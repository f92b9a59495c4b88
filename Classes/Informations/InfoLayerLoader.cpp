/*
 * Gives out a loader of its own type and answers layout nodes with blank pages.
 */
#include "Classes/Informations/InfoLayerLoader.h"

#include "Classes/NewLoader.h"

InfoLayerLoader* InfoLayerLoader::loader() { return kiv::newLoader<InfoLayerLoader>(); }

InfoLayer* InfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return InfoLayer::create(); }
