/*
 * Gives layouts a BattleVorlLayer, whose members are bound later, as the layout is read.
 */
#include "Classes/Battle/BattleVorlLayerLoader.h"

#include "Classes/NewLoader.h"

BattleVorlLayerLoader* BattleVorlLayerLoader::loader() { return kiv::newLoader<BattleVorlLayerLoader>(); }

BattleVorlLayer* BattleVorlLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleVorlLayer::create(); }
