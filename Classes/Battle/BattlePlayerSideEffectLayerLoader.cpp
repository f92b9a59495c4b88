/*
 * Supplies a new effect layer at each createNode call; the parent and the reader play no part in
 * it.
 */
#include "Classes/Battle/BattlePlayerSideEffectLayerLoader.h"

#include "Classes/NewLoader.h"

BattlePlayerSideEffectLayerLoader* BattlePlayerSideEffectLayerLoader::loader() { return kiv::newLoader<BattlePlayerSideEffectLayerLoader>(); }

BattlePlayerSideEffectLayer* BattlePlayerSideEffectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattlePlayerSideEffectLayer::create(); }
