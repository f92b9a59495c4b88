#include "Classes/FaqMenuLayerLoader.h"

#include <new>

FaqMenuLayerLoader* FaqMenuLayerLoader::loader() {
    auto* made = new (std::nothrow) FaqMenuLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

FaqMenuLayer* FaqMenuLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return FaqMenuLayer::create(); }
