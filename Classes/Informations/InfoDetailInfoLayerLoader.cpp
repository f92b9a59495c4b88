/*
 * Gives out a loader of its own type and answers layout nodes with fresh, still empty cards.
 */
#include "Classes/Informations/InfoDetailInfoLayerLoader.h"

#include "Classes/NewLoader.h"

InfoDetailInfoLayerLoader* InfoDetailInfoLayerLoader::loader() { return kiv::newLoader<InfoDetailInfoLayerLoader>(); }

InfoDetailInfoLayer* InfoDetailInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return InfoDetailInfoLayer::create(); }
