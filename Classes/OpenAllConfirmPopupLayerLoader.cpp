#include "Classes/OpenAllConfirmPopupLayerLoader.h"

#include <new>

OpenAllConfirmPopupLayerLoader* OpenAllConfirmPopupLayerLoader::loader() {
    auto* made = new (std::nothrow) OpenAllConfirmPopupLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

OpenAllConfirmPopupLayer* OpenAllConfirmPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return OpenAllConfirmPopupLayer::create();
}
