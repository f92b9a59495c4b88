/*
 * Gives out a loader of its own type and answers layout nodes with fresh pages without a notice.
 */
#include "Classes/Informations/InfoDetailLayerLoader.h"

#include "Classes/NewLoader.h"

InfoDetailLayerLoader* InfoDetailLayerLoader::loader() { return kiv::newLoader<InfoDetailLayerLoader>(); }

InfoDetailLayer* InfoDetailLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return InfoDetailLayer::create(); }
