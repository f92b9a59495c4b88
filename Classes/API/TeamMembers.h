#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/Guild/Team.h"

namespace HomeApi {

// A guild with its members. On success the guild is read into team, and when it is the
// player's own guild the cached guild is replaced and its refresh time set.
// The owner hears the status through requestCompleted.
class TeamMembers : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    bool sendPostTeamMembers(int teamId);
    // Applies the last answer; the endpoint calls it itself on success.
    void updateTeam();

    std::string getPath() const override { return "/team/members"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The guild of the last successful answer.
    Team team;
};

}  // namespace HomeApi
