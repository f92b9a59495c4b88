#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The leader hands the guild over to another member. The server answers 1 or -13 (the user has already
// left). The owner hears the status through requestCompleted.
class TeamTransfer : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "target_id".
    bool sendPostTeamTransfer(int newLeaderUserId);

    std::string getPath() const override { return "/team/transfer"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
