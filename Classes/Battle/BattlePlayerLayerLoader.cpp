/*
 * Hands the layout system a fresh panel node at each createNode call, whatever the parent or
 * reader.
 */
#include "Classes/Battle/BattlePlayerLayerLoader.h"

#include "Classes/NewLoader.h"

BattlePlayerLayerLoader* BattlePlayerLayerLoader::loader() { return kiv::newLoader<BattlePlayerLayerLoader>(); }

BattlePlayerLayer* BattlePlayerLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattlePlayerLayer::create(); }
