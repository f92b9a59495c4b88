/*
 * Creates a pager without pages for a layout; setBannerInfo() adds the banners later.
 */
#include "Classes/GachaTopBannerPagingNodeLoader.h"

#include "Classes/NewLoader.h"

GachaTopBannerPagingNodeLoader* GachaTopBannerPagingNodeLoader::loader() { return kiv::newLoader<GachaTopBannerPagingNodeLoader>(); }

GachaTopBannerPagingNode* GachaTopBannerPagingNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return GachaTopBannerPagingNode::create(); }
