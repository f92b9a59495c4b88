#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/gacha/details": the gacha page's details. The owner sends it with a null dictionary and
// reads "details" and "promotion_kivs" from the answer.
class GachaDetails : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/gacha/details"; }
    // Completed with the status.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
