/*
 * Supplies the layout loader that builds BattleIcon sprites through the icon's own factory.
 */
#include "Classes/Battle/BattleIconLoader.h"

#include "Classes/NewLoader.h"

BattleIconLoader* BattleIconLoader::loader() { return kiv::newLoader<BattleIconLoader>(); }

BattleIcon* BattleIconLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleIcon::create(); }
