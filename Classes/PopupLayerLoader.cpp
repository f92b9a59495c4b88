#include "Classes/PopupLayerLoader.h"

#include <new>

PopupLayerLoader* PopupLayerLoader::loader() {
    auto* made = new (std::nothrow) PopupLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

PopupLayer* PopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return PopupLayer::create(); }
