/*
 * Supplies the layout reader with stamina indicator nodes; parent and reader play no part in
 * making them.
 */
#include "Classes/Battle/BattleStaminaIndicatorLoader.h"

#include "Classes/NewLoader.h"

BattleStaminaIndicatorLoader* BattleStaminaIndicatorLoader::loader() { return kiv::newLoader<BattleStaminaIndicatorLoader>(); }

BattleStaminaIndicator* BattleStaminaIndicatorLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleStaminaIndicator::create(); }
