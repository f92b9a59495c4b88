#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/API/JoinableBattle.h"

namespace HomeApi {

// The co-operative battles under way that the player may join, and the level up to which the
// player counts as a beginner. Each answer replaces both.
class BattlesJoinableAll : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/battles/joinable/all"; }
    bool isUseRapidJson() override { return true; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    const std::vector<JoinableBattle>& getBattles() const { return battles; }
    int getBeginnerModeThreasholdLv() const { return beginnerModeThresholdLv; }

private:
    std::vector<JoinableBattle> battles;
    int beginnerModeThresholdLv = 0;
};

}  // namespace HomeApi
