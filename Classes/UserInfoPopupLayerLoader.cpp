#include "Classes/UserInfoPopupLayerLoader.h"

#include <new>

UserInfoPopupLayerLoader* UserInfoPopupLayerLoader::loader() {
    auto* made = new (std::nothrow) UserInfoPopupLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

UserInfoPopupLayer* UserInfoPopupLayerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return UserInfoPopupLayer::create();
}
