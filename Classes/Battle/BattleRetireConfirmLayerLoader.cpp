/*
 * Gives the layout system a loader whose createNode makes a new retire dialog, using neither
 * parent nor reader.
 */
#include "Classes/Battle/BattleRetireConfirmLayerLoader.h"

#include "Classes/NewLoader.h"

BattleRetireConfirmLayerLoader* BattleRetireConfirmLayerLoader::loader() { return kiv::newLoader<BattleRetireConfirmLayerLoader>(); }

BattleRetireConfirmLayer* BattleRetireConfirmLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleRetireConfirmLayer::create(); }
