#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/gacha/monsters/recommended": the recommended units. The owner sends it with a null
// dictionary and, on status 1, reads "recommended_kiv_ids" from the answer.
class GachaRecommendation : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/gacha/monsters/recommended"; }
    // Completed with the status.
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
