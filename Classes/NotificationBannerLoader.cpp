/*
 * Gives a layout a new NotificationBanner on each createNode call, whatever the parent and reader.
 */
#include "Classes/NotificationBannerLoader.h"

#include "Classes/NewLoader.h"

NotificationBannerLoader* NotificationBannerLoader::loader() { return kiv::newLoader<NotificationBannerLoader>(); }

NotificationBanner* NotificationBannerLoader::createNode(engine::Node*, engine::LayoutReader*) {
    return NotificationBanner::create();
}
