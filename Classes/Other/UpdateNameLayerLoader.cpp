/*
 * Makes the loader, whose createNode builds an UpdateNameLayer without using the parent or reader.
 */
#include "Classes/Other/UpdateNameLayerLoader.h"

#include "Classes/NewLoader.h"

UpdateNameLayerLoader* UpdateNameLayerLoader::loader() { return kiv::newLoader<UpdateNameLayerLoader>(); }

UpdateNameLayer* UpdateNameLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return UpdateNameLayer::create(); }
