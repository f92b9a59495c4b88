/*
 * Makes title layers for layouts, through a loader that is itself autoreleased.
 */
#include "Classes/OpeningTitleLayerLoader.h"

#include <new>

OpeningTitleLayerLoader* OpeningTitleLayerLoader::loader() {
    auto* made = new (std::nothrow) OpeningTitleLayerLoader();
    // The nothrow new returns null instead of throwing.
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

OpeningTitleLayer* OpeningTitleLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return OpeningTitleLayer::create();
}
