#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Withdraws the player's application to a guild. The server answers 1. The owner hears the status
// through requestCompleted.
class TeamCancelApply : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    bool sendPostTeamCancelApply(int teamId);

    std::string getPath() const override { return "/team/cancel_apply"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
