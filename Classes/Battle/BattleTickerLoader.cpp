/*
 * Gives layouts a BattleTicker from its create(), leaving the parent and reader unused.
 */
#include "Classes/Battle/BattleTickerLoader.h"

#include "Classes/NewLoader.h"

BattleTickerLoader* BattleTickerLoader::loader() { return kiv::newLoader<BattleTickerLoader>(); }

BattleTicker* BattleTickerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleTicker::create(); }
