/*
 * Supplies layouts with battle menu pages through createNode(), which uses neither parent nor
 * reader.
 */
#include "Classes/Battle/BattleMenuLayerLoader.h"

#include "Classes/NewLoader.h"

BattleMenuLayerLoader* BattleMenuLayerLoader::loader() { return kiv::newLoader<BattleMenuLayerLoader>(); }

BattleMenuLayer* BattleMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleMenuLayer::create(); }
