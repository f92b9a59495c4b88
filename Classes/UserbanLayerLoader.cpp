#include "Classes/UserbanLayerLoader.h"

#include <new>

UserbanLayerLoader* UserbanLayerLoader::loader() {
    auto* made = new (std::nothrow) UserbanLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

UserbanLayer* UserbanLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return UserbanLayer::create(); }
