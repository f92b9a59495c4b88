/*
 * Lets layouts create AssetDownloadLayer nodes; the parent and reader are ignored because create()
 * needs neither.
 */
#include "Classes/Login/AssetDownloadLayerLoader.h"

#include "Classes/NewLoader.h"

AssetDownloadLayerLoader* AssetDownloadLayerLoader::loader() { return kiv::newLoader<AssetDownloadLayerLoader>(); }

AssetDownloadLayer* AssetDownloadLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return AssetDownloadLayer::create(); }
