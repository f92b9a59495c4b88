/*
 * Hands layouts a new InfoCellNode for a node, leaving the parent and reader arguments unused.
 */
#include "Classes/Informations/InfoCellNodeLoader.h"

#include "Classes/NewLoader.h"

InfoCellNodeLoader* InfoCellNodeLoader::loader() { return kiv::newLoader<InfoCellNodeLoader>(); }

InfoCellNode* InfoCellNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return InfoCellNode::create(); }
