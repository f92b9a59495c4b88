#pragma once

#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// The number of battles the player may join (the adventure badge) and of open raid battles. The
// joinable-battle poller sends it again at each poll; each answer replaces both counts.
class BattlesCount : public HomeApiAccessor {
public:
    // The raid count before an answer and when the answer has none.
    static constexpr int kNoRaidCount = -1;

    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/battles/count"; }
    bool isUseRapidJson() override { return true; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    int getCount() const { return count; }
    int getRaidCount() const { return raidCount; }

private:
    int count = 0;
    int raidCount = kNoRaidCount;
};

}  // namespace HomeApi
