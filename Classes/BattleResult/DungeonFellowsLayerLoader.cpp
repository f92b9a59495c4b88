/*
 * Bridges the layout reader to DungeonFellowsLayer: each createNode call answers with a new layer,
 * ignoring parent and reader.
 */
#include "Classes/BattleResult/DungeonFellowsLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonFellowsLayerLoader* DungeonFellowsLayerLoader::loader() { return kiv::newLoader<DungeonFellowsLayerLoader>(); }

DungeonFellowsLayer* DungeonFellowsLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonFellowsLayer::create(); }
