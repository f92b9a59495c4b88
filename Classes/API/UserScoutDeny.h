#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The player refuses a guild's scout offer. The server answers 1. The owner hears the status through
// requestCompleted.
class UserScoutDeny : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    bool sendPostUserScoutDeny(int teamId);

    std::string getPath() const override { return "/user/scout/deny"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
