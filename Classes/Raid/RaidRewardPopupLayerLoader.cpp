/*
 * Answers each createNode call with a new RaidRewardPopupLayer, whose title and rewards are set
 * later.
 */
#include "Classes/Raid/RaidRewardPopupLayerLoader.h"

#include "Classes/NewLoader.h"

RaidRewardPopupLayerLoader* RaidRewardPopupLayerLoader::loader() { return kiv::newLoader<RaidRewardPopupLayerLoader>(); }

RaidRewardPopupLayer* RaidRewardPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return RaidRewardPopupLayer::create(); }
