#include "Classes/NewAnimationLayerLoader.h"

#include <new>

NewAnimationLayerLoader* NewAnimationLayerLoader::loader() {
    auto* made = new (std::nothrow) NewAnimationLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

NewAnimationLayer* NewAnimationLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return NewAnimationLayer::create(); }
