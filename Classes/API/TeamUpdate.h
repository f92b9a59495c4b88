#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The leader changes the guild's name and introduction. On success the player's guild takes the
// summary and introduction of the answer; the owner hears the status through requestCompleted.
class TeamUpdate : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "user_id", "team_id", "name" and "introduction"; the accessor then writes the
    // signed-in user's id under "user_id", after the others.
    bool sendPostTeamUpdate(int userId, int teamId, const std::string& name, const std::string& introduction);

    std::string getPath() const override { return "/team/update"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
