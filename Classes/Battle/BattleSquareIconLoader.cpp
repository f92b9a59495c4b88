/*
 * Supplies the layout reader with square icon nodes, while sprite properties are handled by the
 * inherited loader.
 */
#include "Classes/Battle/BattleSquareIconLoader.h"

#include "Classes/NewLoader.h"

BattleSquareIconLoader* BattleSquareIconLoader::loader() { return kiv::newLoader<BattleSquareIconLoader>(); }

BattleSquareIcon* BattleSquareIconLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleSquareIcon::create(); }
