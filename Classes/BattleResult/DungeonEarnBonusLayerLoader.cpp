/*
 * Gives layouts a bare bonus screen: createNode ignores parent and reader, and the battle result
 * comes later through setBattleResult.
 */
#include "Classes/BattleResult/DungeonEarnBonusLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonEarnBonusLayerLoader* DungeonEarnBonusLayerLoader::loader() { return kiv::newLoader<DungeonEarnBonusLayerLoader>(); }

DungeonEarnBonusLayer* DungeonEarnBonusLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonEarnBonusLayer::create(); }
