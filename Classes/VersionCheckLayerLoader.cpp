/*
 * Makes the loader and its layers; a failed loader allocation gives null, and a caller keeping the
 * loader must retain it.
 */
#include "Classes/VersionCheckLayerLoader.h"

#include <new>

VersionCheckLayerLoader* VersionCheckLayerLoader::loader() {
    auto* made = new (std::nothrow) VersionCheckLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

VersionCheckLayer* VersionCheckLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return VersionCheckLayer::create(); }
