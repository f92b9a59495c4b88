#pragma once

#include "Classes/Campaign/CampaignSerialCodeInputPopup.h"
#include "engine/layout/NodeLoader.h"

// Makes the CampaignSerialCodeInputPopup roots of layouts and applies the node properties to them.
class CampaignSerialCodeInputPopupLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static CampaignSerialCodeInputPopupLoader* loader();

    CampaignSerialCodeInputPopup* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
