/*
 * Supplies the loader object and lets it answer createNode with a new bubble node, ignoring both
 * arguments.
 */
#include "Classes/Battle/BattleEnemyMessageNodeLoader.h"

#include "Classes/NewLoader.h"

BattleEnemyMessageNodeLoader* BattleEnemyMessageNodeLoader::loader() { return kiv::newLoader<BattleEnemyMessageNodeLoader>(); }

BattleEnemyMessageNode* BattleEnemyMessageNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleEnemyMessageNode::create(); }
