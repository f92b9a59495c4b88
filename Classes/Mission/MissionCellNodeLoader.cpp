/*
 * Builds a MissionCellNode for the layout reader, ignoring both the parent and the reader.
 */
#include "Classes/Mission/MissionCellNodeLoader.h"

#include "Classes/NewLoader.h"

MissionCellNodeLoader* MissionCellNodeLoader::loader() { return kiv::newLoader<MissionCellNodeLoader>(); }

MissionCellNode* MissionCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return MissionCellNode::create(); }
