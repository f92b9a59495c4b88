/*
 * Gives out a loader of its own type and answers layout nodes with new lists.
 */
#include "Classes/Informations/InfoListLayerLoader.h"

#include "Classes/NewLoader.h"

InfoListLayerLoader* InfoListLayerLoader::loader() { return kiv::newLoader<InfoListLayerLoader>(); }

InfoListLayer* InfoListLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return InfoListLayer::create(); }
