#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

class Team;

namespace HomeApi {

// The guild search by conditions (the values of the guild condition lists). The owner hears the
// status through requestCompleted and reads the guilds found with getTeams.
class TeamFind : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "for_beginner " (its key ends with a blank) and "accept_policy" always, the other
    // conditions only when they are not 0.
    bool sendPostTeamFind(int acceptPolicy, int orderBy, bool forBeginner, int minLevel, int atmosphere1,
                          int atmosphere2, int playTime);
    // New guilds from "teams" of the last answer, in order; the caller deletes them.
    std::vector<Team*> getTeams() const;
    // The same list without the first guild of that id.
    std::vector<Team*> getTeamsExceptSpecified(int teamId) const;

    std::string getPath() const override { return "/team/find"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
