/*
 * Builds the TeamTowerElementNode a layout asks for; its element and building come later, through
 * setElementData.
 */
#include "Classes/TeamTowerElementNodeLoader.h"

#include "Classes/NewLoader.h"

TeamTowerElementNodeLoader* TeamTowerElementNodeLoader::loader() { return kiv::newLoader<TeamTowerElementNodeLoader>(); }

TeamTowerElementNode* TeamTowerElementNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return TeamTowerElementNode::create(); }
