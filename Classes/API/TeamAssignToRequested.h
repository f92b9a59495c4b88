#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The player asks to join the guild of a given id. On 1 the player has joined and the chat
// client moves to the guild; on 2 the guild approves applicants and the request became an
// application. Both keep the guild's id and name; the owner hears the status through
// requestCompleted.
class TeamAssignToRequested : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    bool sendPostTeamAssignToRequested(int requestedTeamId);
    // The player's guild takes the kept id (the rest is loaded later), and the chat client
    // reconnects and announces the player.
    void postActivity();

    std::string getPath() const override { return "/assign/to/requested"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    int teamId = 0;
    std::string teamName;
};

}  // namespace HomeApi
