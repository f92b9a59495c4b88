/*
 * Gives layouts a BattleVorlPlayLayer that starts without labels, with both arguments left unused.
 */
#include "Classes/Battle/BattleVorlPlayLayerLoader.h"

#include "Classes/NewLoader.h"

BattleVorlPlayLayerLoader* BattleVorlPlayLayerLoader::loader() { return kiv::newLoader<BattleVorlPlayLayerLoader>(); }

BattleVorlPlayLayer* BattleVorlPlayLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleVorlPlayLayer::create(); }
