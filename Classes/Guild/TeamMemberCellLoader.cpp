/*
 * Routes loader and cell creation to the shared helper and the cell's own factory.
 */
#include "Classes/Guild/TeamMemberCellLoader.h"

#include "Classes/NewLoader.h"

TeamMemberCellLoader* TeamMemberCellLoader::loader() { return kiv::newLoader<TeamMemberCellLoader>(); }

TeamMemberCell* TeamMemberCellLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamMemberCell::create(); }
