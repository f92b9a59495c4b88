/*
 * Supplies layouts with a new carousel, still without banners, ignoring the parent and reader it
 * is given.
 */
#include "Classes/Home/HomeBannerTableViewLoader.h"

#include "Classes/NewLoader.h"

HomeBannerTableViewLoader* HomeBannerTableViewLoader::loader() { return kiv::newLoader<HomeBannerTableViewLoader>(); }

HomeBannerTableView* HomeBannerTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return HomeBannerTableView::create(); }
