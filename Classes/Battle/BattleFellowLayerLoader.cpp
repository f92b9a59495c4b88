/*
 * Supplies the layout loader that builds BattleFellowLayer panels through the panel's own factory,
 * ignoring parent and reader.
 */
#include "Classes/Battle/BattleFellowLayerLoader.h"

#include "Classes/NewLoader.h"

BattleFellowLayerLoader* BattleFellowLayerLoader::loader() { return kiv::newLoader<BattleFellowLayerLoader>(); }

BattleFellowLayer* BattleFellowLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return BattleFellowLayer::create(); }
