#include "Classes/TouchSwallowLayerLoader.h"

#include <new>

TouchSwallowLayerLoader* TouchSwallowLayerLoader::loader() {
    auto* made = new (std::nothrow) TouchSwallowLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

TouchSwallowLayer* TouchSwallowLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TouchSwallowLayer::create(); }
