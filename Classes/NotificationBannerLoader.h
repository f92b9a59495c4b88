#pragma once

#include "Classes/NotificationBanner.h"
#include "engine/layout/SpriteLoader.h"

// Makes the NotificationBanner nodes of layouts and applies the sprite properties to them.
class NotificationBannerLoader : public engine::SpriteLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static NotificationBannerLoader* loader();

    NotificationBanner* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
