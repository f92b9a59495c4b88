#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"

namespace engine {
class Array;
}  // namespace engine

class Team;

namespace HomeApi {

// The guilds the server recommends to a player. Every answer replaces the kept "teams" list.
class TeamRecommend : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;
    ~TeamRecommend() override;

    // Sends "user_id"; the accessor then writes the signed-in user's id under that key.
    bool sendPostTeamRecommend(int userId);
    // New guilds from the kept list, in order, up to the first empty element; the caller deletes
    // them.
    std::vector<Team*> getTeams() const;
    // One guild of the kept list other than the first of that id, picked uniformly through the
    // engine's random source; null when none is left. The caller deletes it.
    Team* getTeamByRandomExceptSpecified(int teamId) const;

    std::string getPath() const override { return "/team/recommend"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    // Retained; null before the first answer and after one without "teams".
    engine::Array* teams = nullptr;
};

}  // namespace HomeApi
