/*
 * Creates the account-transfer page for layouts, with a loader made by the shared kiv::newLoader
 * helper.
 */
#include "Classes/Other/DataTransferLayerLoader.h"

#include "Classes/NewLoader.h"

DataTransferLayerLoader* DataTransferLayerLoader::loader() { return kiv::newLoader<DataTransferLayerLoader>(); }

DataTransferLayer* DataTransferLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return DataTransferLayer::create(); }
