#pragma once

#include "Classes/Raid/RaidRewardPopupLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the RaidRewardPopupLayer roots of layouts and applies the node properties to them.
class RaidRewardPopupLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static RaidRewardPopupLayerLoader* loader();

    RaidRewardPopupLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
