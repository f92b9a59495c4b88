/*
 * Gives the layout reader a loader whose createNode ignores both arguments and hands back a fresh
 * deal node.
 */
#include "Classes/Battle/BattleKivDistributeNodeLoader.h"

#include "Classes/NewLoader.h"

BattleKivDistributeNodeLoader* BattleKivDistributeNodeLoader::loader() { return kiv::newLoader<BattleKivDistributeNodeLoader>(); }

BattleKivDistributeNode* BattleKivDistributeNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleKivDistributeNode::create(); }
