#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The leader removes a member from the guild. The server answers 1, -13 or -5 (the user has already
// left), -6 (no right) or -3 (no such user). The owner hears the status through requestCompleted.
class TeamKick : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "kicked_user_id".
    bool sendPostTeamKick(int kickedUserId);

    std::string getPath() const override { return "/team/kick"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
