/*
 * Makes the loader with a non-throwing new, so a failed allocation gives null; otherwise the
 * object is autoreleased and must be retained to outlast the pool.
 */
#include "Classes/MaintenanceInfoLayerLoader.h"

#include <new>

MaintenanceInfoLayerLoader* MaintenanceInfoLayerLoader::loader() {
    auto* made = new (std::nothrow) MaintenanceInfoLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

MaintenanceInfoLayer* MaintenanceInfoLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return MaintenanceInfoLayer::create(); }
