#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The gratitude gift of a unit to a guild member; the owner hears the status through
// requestCompleted.
class Thanks : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends the gift unit's master id as "kiv_id" and "target_user_id".
    void sendPostThanks(int kivId, int targetUserId);

    std::string getPath() const override { return "/thanks"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
