#pragma once

#include "Classes/Login/AssetDownloadLayer.h"
#include "engine/layout/LayerLoader.h"

// Makes the AssetDownloadLayer nodes of layouts and applies the layer properties to them.
class AssetDownloadLayerLoader : public engine::LayerLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static AssetDownloadLayerLoader* loader();

    AssetDownloadLayer* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
