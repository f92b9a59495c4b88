/*
 * Supplies layouts with InfoTableView nodes; createNode ignores the parent and reader it is given.
 */
#include "Classes/Informations/InfoTableViewLoader.h"

#include "Classes/NewLoader.h"

InfoTableViewLoader* InfoTableViewLoader::loader() { return kiv::newLoader<InfoTableViewLoader>(); }

InfoTableView* InfoTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return InfoTableView::create(); }
