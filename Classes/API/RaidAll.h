#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/Raid.h"
#include "Classes/RaidBattle.h"
#include "Classes/RaidEvent.h"
#include "Classes/RaidReward.h"

namespace HomeApi {

// The raid event: its bosses, the open raid battles, the reward tables of each raid and of the
// guild, and the clear counts. Each answer replaces everything; an answer that is not a success
// (1 or 2) leaves it all empty.
class RaidAll : public HomeApiAccessor {
public:
    // The rewards of one clear count, in the answer's order.
    using RewardGroup = std::vector<kiv::RaidReward>;

    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/raid/all"; }
    bool isUseRapidJson() override { return true; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    const kiv::RaidEvent& getEvent() const { return event; }
    const std::vector<kiv::Raid>& getRaids() const { return raids; }
    const std::vector<kiv::RaidBattle>& getRaidBattles() const { return raidBattles; }
    // By raid id; the groups in the order their clear counts first appear.
    const std::map<int, std::vector<RewardGroup>>& getPersonalRewards() const { return personalRewards; }
    const std::vector<RewardGroup>& getGuildRewards() const { return guildRewards; }
    // The player's clears by raid id.
    const std::map<int, int>& getClearCount() const { return clearCount; }
    int getGuildClearCount() const { return guildClearCount; }

protected:
    static bool isSuccess(int status);
    // Reads the raid part of the answer, or empties everything when the status is not a success.
    void readRaidAnswer(const rapidjson::Document& document);

private:
    void reset();
    void readEvent(const rapidjson::Value* answered);
    void readRaids(const rapidjson::Value* answered);
    void readRaidBattles(const rapidjson::Value* answered);
    void readPersonalRewards(const rapidjson::Value* answered);

    kiv::RaidEvent event;
    std::vector<kiv::Raid> raids;
    std::vector<kiv::RaidBattle> raidBattles;
    std::map<int, std::vector<RewardGroup>> personalRewards;
    std::vector<RewardGroup> guildRewards;
    std::map<int, int> clearCount;
    int guildClearCount = 0;
};

}  // namespace HomeApi
