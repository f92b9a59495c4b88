/*
 * Creates nodes for layouts without looking at the parent or the reader passed in.
 */
#include "Classes/Guild/TeamTableViewLoader.h"

#include "Classes/NewLoader.h"

TeamTableViewLoader* TeamTableViewLoader::loader() { return kiv::newLoader<TeamTableViewLoader>(); }

TeamTableView* TeamTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamTableView::create(); }
