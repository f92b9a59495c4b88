/*
 * Gives the layout reader its guild cells; parent and reader are ignored, as a cell needs neither.
 */
#include "Classes/Guild/TeamInfoCellNodeLoader.h"

#include "Classes/NewLoader.h"

TeamInfoCellNodeLoader* TeamInfoCellNodeLoader::loader() { return kiv::newLoader<TeamInfoCellNodeLoader>(); }

TeamInfoCellNode* TeamInfoCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamInfoCellNode::create(); }
