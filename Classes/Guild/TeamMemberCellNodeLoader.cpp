/*
 * Routes loader and tile creation to the shared helper and the tile's factory, ignoring both
 * arguments.
 */
#include "Classes/Guild/TeamMemberCellNodeLoader.h"

#include "Classes/NewLoader.h"

TeamMemberCellNodeLoader* TeamMemberCellNodeLoader::loader() { return kiv::newLoader<TeamMemberCellNodeLoader>(); }

TeamMemberCellNode* TeamMemberCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamMemberCellNode::create(); }
