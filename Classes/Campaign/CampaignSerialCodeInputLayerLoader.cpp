/*
 * Gets the loader from the shared kiv helper and answers a node request with a new present-code
 * layer, ignoring parent and reader.
 */
#include "Classes/Campaign/CampaignSerialCodeInputLayerLoader.h"

#include "Classes/NewLoader.h"

CampaignSerialCodeInputLayerLoader* CampaignSerialCodeInputLayerLoader::loader() {
    return kiv::newLoader<CampaignSerialCodeInputLayerLoader>();
}

CampaignSerialCodeInputLayer* CampaignSerialCodeInputLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return CampaignSerialCodeInputLayer::create();
}
