/*
 * Bridges the layout reader to DungeonLevelUpInfoLayer: each createNode call answers with a new
 * popup, ignoring parent and reader.
 */
#include "Classes/BattleResult/DungeonLevelUpInfoLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonLevelUpInfoLayerLoader* DungeonLevelUpInfoLayerLoader::loader() { return kiv::newLoader<DungeonLevelUpInfoLayerLoader>(); }

DungeonLevelUpInfoLayer* DungeonLevelUpInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonLevelUpInfoLayer::create(); }
