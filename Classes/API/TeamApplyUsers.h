#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

class Player;

namespace HomeApi {

// The players who have applied to the leader's guild. The owner sends it with a null dictionary
// and both signing flags. Each answer that lists "users" stores their count as the applicant count
// of the local settings, which the guild badge shows.
class TeamApplyUsers : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // New players from "users" of the last answer, last element first, empty elements left out;
    // the caller holds one reference on each.
    std::vector<Player*> getApplyUsers() const;

    std::string getPath() const override { return "/team/apply_users"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;
};

}  // namespace HomeApi
