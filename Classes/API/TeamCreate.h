#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// Creates a guild led by the player. On success the answer (a guild object) becomes the
// player's guild. The server answers 1 or -106 (the player already leads a guild); a success
// whose answer names no guild reads as 10000. The owner hears it through requestCompleted.
class TeamCreate : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "name" and "accept_policy" 0.
    bool sendPostTeamCreate(const std::string& name);

    std::string getPath() const override { return "/team/create"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
