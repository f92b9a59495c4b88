#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/Guild/Team.h"

namespace HomeApi {

// The guilds whose scout offers the player has received. The owner sends it with a null
// dictionary and both signing flags.
class UserScoutList : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // The offering guilds of the last answer, replaced by the next one; copy a guild to keep it.
    std::vector<Team>& getTeams() { return teams; }

    std::string getPath() const override { return "/user/scout/list"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    std::vector<Team> teams;
};

}  // namespace HomeApi
