/*
 * Supplies the layout reader with indication layers, made by the same engine::create call that the
 * layer's own create uses.
 */
#include "Classes/Battle/BattleStateIndicationLayerLoader.h"

#include "Classes/NewLoader.h"
#include "engine/base/Create.h"

BattleStateIndicationLayerLoader* BattleStateIndicationLayerLoader::loader() { return kiv::newLoader<BattleStateIndicationLayerLoader>(); }

BattleStateIndicationLayer* BattleStateIndicationLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return engine::create<BattleStateIndicationLayer>(); }
