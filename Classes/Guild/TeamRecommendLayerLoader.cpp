/*
 * Gets its loader instance from kiv::newLoader and ignores both the parent and the reader when
 * creating a layer.
 */
#include "Classes/Guild/TeamRecommendLayerLoader.h"

#include "Classes/NewLoader.h"

TeamRecommendLayerLoader* TeamRecommendLayerLoader::loader() { return kiv::newLoader<TeamRecommendLayerLoader>(); }

TeamRecommendLayer* TeamRecommendLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamRecommendLayer::create(); }
