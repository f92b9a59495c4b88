/*
 * Connects the layout reader to the popup: loader() supplies the loader object, and createNode()
 * hands back a fresh CampaignSerialCodeInputPopup.
 */
#include "Classes/Campaign/CampaignSerialCodeInputPopupLoader.h"

#include "Classes/NewLoader.h"

CampaignSerialCodeInputPopupLoader* CampaignSerialCodeInputPopupLoader::loader() {
    return kiv::newLoader<CampaignSerialCodeInputPopupLoader>();
}

CampaignSerialCodeInputPopup* CampaignSerialCodeInputPopupLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return CampaignSerialCodeInputPopup::create();
}
