#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

class Player;

namespace HomeApi {

// The players whom the guild has scouted. The owner sends it with a null dictionary and both
// signing flags.
class TeamScoutList : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // New players from "users" of the last answer, in order, up to the first empty element; the
    // caller holds one reference on each.
    std::vector<Player*> getUsers() const;

    std::string getPath() const override { return "/team/scouted_users"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
