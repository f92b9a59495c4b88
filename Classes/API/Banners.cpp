/*
 * Turns the parsed "/banners" answer into the banner list that the getter hands out. The old list
 * is cleared first, so an answer without "banner_properties" leaves it empty. Completion is told
 * last, so a delegate that reads the list in its callback finds the new banners.
 */
#include "Classes/API/Banners.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void Banners::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    bannerProperties.clear();
    const engine::Array* banners = responseDictionary->getArray("banner_properties");
    if (banners != nullptr) {
        for (std::size_t i = 0; i < banners->count(); ++i) {
            const engine::Dictionary* banner = banners->getDictionary(i);
            // A null entry is skipped, so a banner's index in the list can be lower than its index
            // in the answer.
            if (banner != nullptr) bannerProperties.push_back(bannerFrom(banner));
        }
    }
    tellCompleted(this, getStatusCode());
}

BannerProperty Banners::bannerFrom(const engine::Dictionary* banner) {
    BannerProperty property;
    property.imagePath = banner->stringValue("image_path");
    property.transitionTo = banner->stringValue("transition_to");
    property.url1 = banner->stringValue("url_1");
    property.url2 = banner->stringValue("url_2");
    const engine::Dictionary* event = banner->getDictionary("event_information");
    if (event != nullptr) property.eventInformation = eventFrom(event);
    return property;
}

// All four keys or nothing.
EventUtils::EventParameters Banners::eventFrom(const engine::Dictionary* event) {
    // Presence is tested, not content: an event type of 0 or an empty title still passes.
    if (event->getNumber("event_type") == nullptr || event->getString("image_path") == nullptr ||
        event->getString("title") == nullptr || event->getString("body") == nullptr) {
        return {};
    }
    EventUtils::EventParameters parameters;
    parameters.title = event->stringValue("title");
    parameters.imagePath = event->stringValue("image_path");
    parameters.body = event->stringValue("body");
    parameters.eventType = event->intValue("event_type");
    return parameters;
}

}  // namespace HomeApi
