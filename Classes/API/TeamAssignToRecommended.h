#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The server puts the player in a guild of its choosing. The owner sends it with a null
// dictionary and both signing flags. On 1 the player has joined: the guild's name and id are
// kept and the chat client moves to it; on -2 the player already belongs to the guild whose id
// is kept.
class TeamAssignToRecommended : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    virtual std::string getTeamName() const { return teamName; }
    virtual void setTeamName(std::string value) { teamName = std::move(value); }
    virtual int getTeamId() const { return teamId; }
    virtual void setTeamId(int value) { teamId = value; }

    bool isResponseSucceeded() const { return getStatusCode() == 1; }
    bool isStatusBelongingToTeam() const { return getStatusCode() == -2; }
    // The player's guild takes the kept id (the rest is loaded later), and the chat client
    // reconnects and announces the player.
    void postActivity();

    std::string getPath() const override { return "/assign/to/recommended"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    std::string teamName;
    int teamId = 0;
};

}  // namespace HomeApi
