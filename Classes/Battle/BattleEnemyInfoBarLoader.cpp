/*
 * Supplies a new BattleEnemyInfoBar for each layout node of that kind; neither argument is used.
 */
#include "Classes/Battle/BattleEnemyInfoBarLoader.h"

#include "Classes/NewLoader.h"

BattleEnemyInfoBarLoader* BattleEnemyInfoBarLoader::loader() { return kiv::newLoader<BattleEnemyInfoBarLoader>(); }

BattleEnemyInfoBar* BattleEnemyInfoBarLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleEnemyInfoBar::create(); }
