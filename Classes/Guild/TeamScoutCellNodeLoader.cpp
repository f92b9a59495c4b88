/*
 * Gets its loader instance from kiv::newLoader and ignores both the parent and the reader when
 * creating a cell.
 */
#include "Classes/Guild/TeamScoutCellNodeLoader.h"

#include "Classes/NewLoader.h"

TeamScoutCellNodeLoader* TeamScoutCellNodeLoader::loader() { return kiv::newLoader<TeamScoutCellNodeLoader>(); }

TeamScoutCellNode* TeamScoutCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamScoutCellNode::create(); }
