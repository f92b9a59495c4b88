/*
 * Serves layouts as a factory whose createNode ignores both its parent and its reader.
 */
#include "Classes/Battle/BattleEnemyNodeLoader.h"

#include "Classes/NewLoader.h"

BattleEnemyNodeLoader* BattleEnemyNodeLoader::loader() { return kiv::newLoader<BattleEnemyNodeLoader>(); }

BattleEnemyNode* BattleEnemyNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleEnemyNode::create(); }
