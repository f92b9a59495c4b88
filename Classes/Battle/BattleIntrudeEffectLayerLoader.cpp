/*
 * Supplies the layout loader that builds BattleIntrudeEffectLayer nodes through the layer's own
 * factory, ignoring parent and reader.
 */
#include "Classes/Battle/BattleIntrudeEffectLayerLoader.h"

#include "Classes/NewLoader.h"

BattleIntrudeEffectLayerLoader* BattleIntrudeEffectLayerLoader::loader() { return kiv::newLoader<BattleIntrudeEffectLayerLoader>(); }

BattleIntrudeEffectLayer* BattleIntrudeEffectLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleIntrudeEffectLayer::create(); }
