/*
 * Creates the stone-balance page for layouts, ignoring the parent and reader.
 */
#include "Classes/Other/DepositLayerLoader.h"

#include "Classes/NewLoader.h"

DepositLayerLoader* DepositLayerLoader::loader() { return kiv::newLoader<DepositLayerLoader>(); }

DepositLayer* DepositLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DepositLayer::create(); }
