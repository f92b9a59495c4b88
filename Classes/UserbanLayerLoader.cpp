/*
 * Makes a new UserbanLayer for each createNode call, whatever the parent and reader.
 */
#include "Classes/UserbanLayerLoader.h"

#include "Classes/NewLoader.h"

UserbanLayerLoader* UserbanLayerLoader::loader() { return kiv::newLoader<UserbanLayerLoader>(); }

UserbanLayer* UserbanLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return UserbanLayer::create(); }
