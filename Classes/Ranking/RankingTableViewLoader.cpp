/*
 * Gives the layout system a loader that builds a new, initialised ranking table per node.
 */
#include "Classes/Ranking/RankingTableViewLoader.h"

#include "Classes/NewLoader.h"

RankingTableViewLoader* RankingTableViewLoader::loader() { return kiv::newLoader<RankingTableViewLoader>(); }

RankingTableView* RankingTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return RankingTableView::create(); }
