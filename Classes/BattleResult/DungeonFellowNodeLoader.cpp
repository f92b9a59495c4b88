/*
 * Backs the layout reader's requests for DungeonFellowNode rows: createNode ignores both arguments
 * and returns DungeonFellowNode::create().
 */
#include "Classes/BattleResult/DungeonFellowNodeLoader.h"

#include "Classes/NewLoader.h"

DungeonFellowNodeLoader* DungeonFellowNodeLoader::loader() { return kiv::newLoader<DungeonFellowNodeLoader>(); }

DungeonFellowNode* DungeonFellowNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonFellowNode::create(); }
