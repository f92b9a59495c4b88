/*
 * Creates the update-required layer for layouts; loader allocates without throwing, so callers
 * must be ready for a null result.
 */
#include "Classes/UpdateRequiredLayerLoader.h"

#include <new>

UpdateRequiredLayerLoader* UpdateRequiredLayerLoader::loader() {
    auto* made = new (std::nothrow) UpdateRequiredLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

UpdateRequiredLayer* UpdateRequiredLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return UpdateRequiredLayer::create(); }
