/*
 * Bridges the layout reader to DungeonRaidOccurredLayer: each createNode call answers with an
 * empty screen, ignoring parent and reader.
 */
#include "Classes/BattleResult/DungeonRaidOccurredLayerLoader.h"

#include "Classes/NewLoader.h"

DungeonRaidOccurredLayerLoader* DungeonRaidOccurredLayerLoader::loader() { return kiv::newLoader<DungeonRaidOccurredLayerLoader>(); }

DungeonRaidOccurredLayer* DungeonRaidOccurredLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DungeonRaidOccurredLayer::create(); }
