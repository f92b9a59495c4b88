/*
 * Supplies the loader object and lets it answer createNode with a new status-icon node, using
 * neither parent nor reader.
 */
#include "Classes/Battle/BattleEnemyInfoStatusEffectLoader.h"

#include "Classes/NewLoader.h"

BattleEnemyInfoStatusEffectLoader* BattleEnemyInfoStatusEffectLoader::loader() { return kiv::newLoader<BattleEnemyInfoStatusEffectLoader>(); }

BattleEnemyInfoStatusEffect* BattleEnemyInfoStatusEffectLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleEnemyInfoStatusEffect::create(); }
