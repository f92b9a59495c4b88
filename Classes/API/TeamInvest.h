#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/Building.h"
#include "Classes/KivEnums.h"

namespace HomeApi {

// Invests guild material in a building of the guild tower. On success the player's material
// goes down by the amount and the guild takes the building records of the answer. The server
// answers 1 or -8 (not enough guild material); the owner hears the status through
// requestCompleted.
class TeamInvest : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "team_id", "amount", "type" ("hp" for the hit-point building, else empty) and
    // "element" (its name, empty for none).
    bool sendPostTeamInvest(int teamId, BuildingType type, kiv::Element element, int amount);

    std::string getPath() const override { return "/team/invest"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    // The amount sent last.
    int amount = 0;
};

}  // namespace HomeApi
