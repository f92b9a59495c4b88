#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The leader sets the guild's recruiting conditions (the values of the guild condition lists).
// On success the player's guild takes the conditions of the answer; the owner hears the status
// through requestCompleted.
class TeamRecruit : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends all five fields, 0 included.
    bool sendPostTeamRecruit(int teamId, int minLevel, int atmosphere1, int atmosphere2, int playTime);

    std::string getPath() const override { return "/team/recruit"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
