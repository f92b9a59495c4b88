/*
 * Plugs VersionCheckLayer into layout loading: loader() makes the factory, whose createNode
 * ignores parent and reader.
 */
#include "Classes/Login/VersionCheckLayerLoader.h"

#include "Classes/NewLoader.h"

VersionCheckLayerLoader* VersionCheckLayerLoader::loader() { return kiv::newLoader<VersionCheckLayerLoader>(); }

VersionCheckLayer* VersionCheckLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return VersionCheckLayer::create(); }
