#include "Classes/ConnectionErrorLayerLoader.h"

#include <new>

ConnectionErrorLayerLoader* ConnectionErrorLayerLoader::loader() {
    auto* made = new (std::nothrow) ConnectionErrorLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

ConnectionErrorLayer* ConnectionErrorLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return ConnectionErrorLayer::create();
}
