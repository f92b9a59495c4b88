#pragma once

#include <string>

#include "Classes/API/Ranking.h"

namespace HomeApi {

// The guild ranking around the player's own guild; answered and read like Ranking.
class RankingAroundUs : public Ranking {
public:
    using Ranking::Ranking;
    using Ranking::sendRequest;

    // Sends "date" and the player's guild id as "team_id".
    void sendRequest();

    std::string getPath() const override { return "/team/ranking/around_us"; }
};

}  // namespace HomeApi
