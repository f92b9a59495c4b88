#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The player accepts a guild's scout offer. On success the answer's "team" becomes the player's
// guild; the owner hears the status through requestCompleted.
class UserScoutAccept : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id".
    bool sendPostUserScoutAccept(int teamId);
    bool isJoinSuccess() const { return getStatusCode() == 1; }

    std::string getPath() const override { return "/user/scout/accept"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
