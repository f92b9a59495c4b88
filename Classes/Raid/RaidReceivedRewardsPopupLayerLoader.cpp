/*
 * Answers each createNode call with a new RaidReceivedRewardsPopupLayer, which gets its table once
 * the layout is loaded.
 */
#include "Classes/Raid/RaidReceivedRewardsPopupLayerLoader.h"

#include "Classes/NewLoader.h"

RaidReceivedRewardsPopupLayerLoader* RaidReceivedRewardsPopupLayerLoader::loader() { return kiv::newLoader<RaidReceivedRewardsPopupLayerLoader>(); }

RaidReceivedRewardsPopupLayer* RaidReceivedRewardsPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return RaidReceivedRewardsPopupLayer::create(); }
