/*
 * Puts a DebugBattleEnemyStatus at a layout's root; createNode ignores both the parent and the
 * reader.
 */
#include "debug/DebugBattleEnemyStatusLoader.h"

#include "Classes/NewLoader.h"

DebugBattleEnemyStatusLoader* DebugBattleEnemyStatusLoader::loader() { return kiv::newLoader<DebugBattleEnemyStatusLoader>(); }

DebugBattleEnemyStatus* DebugBattleEnemyStatusLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return DebugBattleEnemyStatus::create();
}
