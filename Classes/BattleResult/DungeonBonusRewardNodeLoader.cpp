/*
 * Gives layouts a bare bonus box: createNode ignores parent and reader, and the box's fields are
 * bound afterwards.
 */
#include "Classes/BattleResult/DungeonBonusRewardNodeLoader.h"

#include "Classes/NewLoader.h"

DungeonBonusRewardNodeLoader* DungeonBonusRewardNodeLoader::loader() { return kiv::newLoader<DungeonBonusRewardNodeLoader>(); }

DungeonBonusRewardNode* DungeonBonusRewardNodeLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonBonusRewardNode::create(); }
