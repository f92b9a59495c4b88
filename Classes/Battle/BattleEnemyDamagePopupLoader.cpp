/*
 * Builds a new BattleEnemyDamagePopup whenever a layout asks for one; the parent and reader
 * arguments play no part.
 */
#include "Classes/Battle/BattleEnemyDamagePopupLoader.h"

#include "Classes/NewLoader.h"

BattleEnemyDamagePopupLoader* BattleEnemyDamagePopupLoader::loader() { return kiv::newLoader<BattleEnemyDamagePopupLoader>(); }

BattleEnemyDamagePopup* BattleEnemyDamagePopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleEnemyDamagePopup::create(); }
