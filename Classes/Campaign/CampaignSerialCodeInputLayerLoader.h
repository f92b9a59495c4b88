#pragma once

#include "Classes/Campaign/CampaignSerialCodeInputLayer.h"
#include "engine/layout/NodeLoader.h"

// Makes the CampaignSerialCodeInputLayer roots of layouts and applies the node properties to them.
class CampaignSerialCodeInputLayerLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static CampaignSerialCodeInputLayerLoader* loader();

    CampaignSerialCodeInputLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
