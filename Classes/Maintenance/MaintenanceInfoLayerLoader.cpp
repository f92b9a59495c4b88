/*
 * Hands loader creation to kiv::newLoader and node creation to MaintenanceInfoLayer::create,
 * ignoring parent and reader.
 */
#include "Classes/Maintenance/MaintenanceInfoLayerLoader.h"

#include "Classes/NewLoader.h"

MaintenanceInfoLayerLoader* MaintenanceInfoLayerLoader::loader() { return kiv::newLoader<MaintenanceInfoLayerLoader>(); }

MaintenanceInfoLayer* MaintenanceInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MaintenanceInfoLayer::create(); }
