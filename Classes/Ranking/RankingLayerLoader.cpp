/*
 * Gives the layout system a loader that builds a new ranking screen per node.
 */
#include "Classes/Ranking/RankingLayerLoader.h"

#include "Classes/NewLoader.h"

RankingLayerLoader* RankingLayerLoader::loader() { return kiv::newLoader<RankingLayerLoader>(); }

RankingLayer* RankingLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return RankingLayer::create(); }
