/*
 * Gives layouts a new yell panel for each node request, ignoring the parent and the reader.
 */
#include "Classes/Battle/BattleYellLayerLoader.h"

#include "Classes/NewLoader.h"

BattleYellLayerLoader* BattleYellLayerLoader::loader() { return kiv::newLoader<BattleYellLayerLoader>(); }

BattleYellLayer* BattleYellLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleYellLayer::create(); }
