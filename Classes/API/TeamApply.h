#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The player applies to a guild. The server answers 1 (joined at once: the answer's "team"
// becomes the player's guild), 2 (the application waits for the leader), -4 (the guild is full)
// or -2 (the player already belongs to a guild); the owner hears it through requestCompleted.
class TeamApply : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    bool sendPostTeamApply(int teamId);

    std::string getPath() const override { return "/team/apply"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
