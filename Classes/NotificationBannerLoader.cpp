#include "Classes/NotificationBannerLoader.h"

#include <new>

NotificationBannerLoader* NotificationBannerLoader::loader() {
    auto* made = new (std::nothrow) NotificationBannerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

NotificationBanner* NotificationBannerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return NotificationBanner::create();
}
