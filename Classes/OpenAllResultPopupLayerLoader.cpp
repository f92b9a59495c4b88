#include "Classes/OpenAllResultPopupLayerLoader.h"

#include <new>

OpenAllResultPopupLayerLoader* OpenAllResultPopupLayerLoader::loader() {
    auto* made = new (std::nothrow) OpenAllResultPopupLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

OpenAllResultPopupLayer* OpenAllResultPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return OpenAllResultPopupLayer::create();
}
