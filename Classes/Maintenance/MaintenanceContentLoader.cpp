/*
 * Hands loader creation to kiv::newLoader and node creation to MaintenanceContentLayer::create,
 * ignoring parent and reader.
 */
#include "Classes/Maintenance/MaintenanceContentLoader.h"

#include "Classes/NewLoader.h"

MaintenanceContentLoader* MaintenanceContentLoader::loader() { return kiv::newLoader<MaintenanceContentLoader>(); }

MaintenanceContentLayer* MaintenanceContentLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return MaintenanceContentLayer::create();
}
