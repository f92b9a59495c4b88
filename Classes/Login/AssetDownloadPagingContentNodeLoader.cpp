/*
 * Lets layouts create the pager's tip pages, which AssetDownloadLayer::buildPager() relies on when
 * it loads each page from its layout.
 */
#include "Classes/Login/AssetDownloadPagingContentNodeLoader.h"

#include "Classes/NewLoader.h"

AssetDownloadPagingContentNodeLoader* AssetDownloadPagingContentNodeLoader::loader() { return kiv::newLoader<AssetDownloadPagingContentNodeLoader>(); }

AssetDownloadPagingContentNode* AssetDownloadPagingContentNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return AssetDownloadPagingContentNode::create(); }
