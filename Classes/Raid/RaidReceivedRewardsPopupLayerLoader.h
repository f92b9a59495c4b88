#pragma once

#include "Classes/Raid/RaidReceivedRewardsPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the RaidReceivedRewardsPopupLayer roots of layouts and applies the node properties to them.
class RaidReceivedRewardsPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RaidReceivedRewardsPopupLayerLoader* loader();

    RaidReceivedRewardsPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
