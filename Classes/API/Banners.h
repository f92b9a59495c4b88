#pragma once

#include <string>
#include <vector>

#include "Classes/API/BannerProperty.h"
#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/banners": the home screen's banners. The owner sends it with a null dictionary.
class Banners : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/banners"; }
    // Replaces the banner list, then completed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // In the order of the last answer's "banner_properties".
    const std::vector<BannerProperty>& getBannerProperties() const { return bannerProperties; }

private:
    static BannerProperty bannerFrom(const engine::Dictionary* banner);
    static EventUtils::EventParameters eventFrom(const engine::Dictionary* event);

    std::vector<BannerProperty> bannerProperties;
};

}  // namespace HomeApi
