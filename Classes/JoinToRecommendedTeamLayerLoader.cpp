/*
 * Lets layouts create the recommended-guild screen; createNode ignores parent and reader and
 * returns whatever the layer's own create gives.
 */
#include "Classes/JoinToRecommendedTeamLayerLoader.h"

#include "Classes/NewLoader.h"

JoinToRecommendedTeamLayerLoader* JoinToRecommendedTeamLayerLoader::loader() { return kiv::newLoader<JoinToRecommendedTeamLayerLoader>(); }

JoinToRecommendedTeamLayer* JoinToRecommendedTeamLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return JoinToRecommendedTeamLayer::create(); }
