#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

class Team;

namespace HomeApi {

// One guild by id. The server answers 1 or -3 (no guild with that id); the owner hears the status
// through requestCompleted and reads the guild with getTeam.
class TeamSearch : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    bool sendPostTeamSearch(int teamId);
    // A new guild read from the whole last answer, which the caller deletes; null before any.
    Team* getTeam() const;

    std::string getPath() const override { return "/team/search"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
