#include "Classes/AskReviewLayerLoader.h"

#include <new>

AskReviewLayerLoader* AskReviewLayerLoader::loader() {
    auto* made = new (std::nothrow) AskReviewLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

AskReviewLayer* AskReviewLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return AskReviewLayer::create();
}
