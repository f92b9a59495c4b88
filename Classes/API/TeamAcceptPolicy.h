#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The leader sets whether applicants join at once (1) or wait for approval (2). On success the
// player's guild takes the policy sent; the owner hears the status through requestCompleted.
class TeamAcceptPolicy : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id" and "accept_policy".
    bool sendPostTeamAcceptPolicy(int teamId, int policy);

    std::string getPath() const override { return "/team/accept_policy"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    // The policy sent last.
    int acceptPolicy = 0;
};

}  // namespace HomeApi
