#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Withdraws the guild's scout offer to a player. The server answers 1. The owner hears the status
// through requestCompleted.
class TeamCancelScout : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "target_user_id".
    bool sendPostTeamCancelScout(int targetUserId);

    std::string getPath() const override { return "/team/scout/withdraw"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
