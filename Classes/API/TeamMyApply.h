#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

class Team;

namespace HomeApi {

// The guilds the player has applied to. The owner sends it with a null dictionary and both
// signing flags.
class TeamMyApply : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // New guilds from "teams" of the last answer, in order, up to the first empty element; each
    // takes its leader's name and avatar unit from the first member with role 1. The caller
    // deletes them.
    std::vector<Team*> getTeams() const;

    std::string getPath() const override { return "/team/my_apply"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
