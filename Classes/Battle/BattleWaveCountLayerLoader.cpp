/*
 * Hands layouts a new wave banner for each node request, using neither the parent nor the reader.
 */
#include "Classes/Battle/BattleWaveCountLayerLoader.h"

#include "Classes/NewLoader.h"

BattleWaveCountLayerLoader* BattleWaveCountLayerLoader::loader() { return kiv::newLoader<BattleWaveCountLayerLoader>(); }

BattleWaveCountLayer* BattleWaveCountLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleWaveCountLayer::create(); }
