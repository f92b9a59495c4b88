/*
 * Obtains the loader through kiv::newLoader and has GachaRecommendationLayer::create build the
 * node, using neither parent nor reader.
 */
#include "Classes/Gacha/GachaRecommendationLayerLoader.h"

#include "Classes/NewLoader.h"

GachaRecommendationLayerLoader* GachaRecommendationLayerLoader::loader() { return kiv::newLoader<GachaRecommendationLayerLoader>(); }

GachaRecommendationLayer* GachaRecommendationLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaRecommendationLayer::create(); }
