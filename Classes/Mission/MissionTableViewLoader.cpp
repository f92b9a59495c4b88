/*
 * Gives the layout reader a factory for mission tables; createNode uses neither the parent nor the
 * reader.
 */
#include "Classes/Mission/MissionTableViewLoader.h"

#include "Classes/NewLoader.h"

MissionTableViewLoader* MissionTableViewLoader::loader() { return kiv::newLoader<MissionTableViewLoader>(); }

MissionTableView* MissionTableViewLoader::createNode(engine::Node*, engine::LayoutReader*) { return MissionTableView::create(); }
