/*
 * Gives layouts a new banner cell for each node request, ignoring the parent and reader.
 */
#include "Classes/Home/HomeBannerCellNodeLoader.h"

#include "Classes/NewLoader.h"

HomeBannerCellNodeLoader* HomeBannerCellNodeLoader::loader() { return kiv::newLoader<HomeBannerCellNodeLoader>(); }

HomeBannerCellNode* HomeBannerCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return HomeBannerCellNode::create(); }
