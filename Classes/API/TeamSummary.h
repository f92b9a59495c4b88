#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/Guild/Team.h"

namespace HomeApi {

// A guild's summary. On success the guild is read into team, and when it is the player's own
// guild the cached guild takes the summary fields.
// The owner hears the status through requestCompleted.
class TeamSummary : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    void postTeamSummary(int teamId);
    // Applies the last answer; the endpoint calls it itself on success.
    void updateTeam();

    std::string getPath() const override { return "/team/summary"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The guild of the last successful answer.
    Team team;
};

}  // namespace HomeApi
