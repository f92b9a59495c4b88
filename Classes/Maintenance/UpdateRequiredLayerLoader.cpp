/*
 * Hands loader creation to kiv::newLoader and node creation to UpdateRequiredLayer::create,
 * ignoring parent and reader.
 */
#include "Classes/Maintenance/UpdateRequiredLayerLoader.h"

#include "Classes/NewLoader.h"

UpdateRequiredLayerLoader* UpdateRequiredLayerLoader::loader() { return kiv::newLoader<UpdateRequiredLayerLoader>(); }

UpdateRequiredLayer* UpdateRequiredLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return UpdateRequiredLayer::create(); }
