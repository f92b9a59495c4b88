#pragma once

#include "Classes/Login/AssetDownloadPagingContentNode.h"
#include "engine/layout/LayerLoader.h"

// Makes the AssetDownloadPagingContentNode nodes of layouts and applies the layer properties to them.
class AssetDownloadPagingContentNodeLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static AssetDownloadPagingContentNodeLoader* loader();

    AssetDownloadPagingContentNode* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
