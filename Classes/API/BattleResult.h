#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/BattleResult.h"
#include "Classes/Fellow.h"
#include "Classes/LevelInfo.h"

namespace engine {
class Dictionary;
}

namespace HomeApi {

// Fetches what a finished battle earned: it writes the player's new state into the cached state
// (keeping the experience from before the battle, which the result screens count up themselves)
// and gathers the rewards, the fellows met and the level table for the result screens. The
// owner sends it with no fields of its own.
class BattleResult : public HomeApiAccessor {
public:
    // The status of an answer whose user or worlds could not be applied.
    static constexpr int kUpdateFailedStatus = 10000;

    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/battle/result"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    kiv::battle::Result& getResult() { return result; }
    // In the answer's order.
    std::vector<kiv::Fellow>& getFellows() { return fellows; }
    // By level, ascending.
    std::map<int, LevelInfo>& getLevelUpInfo() { return levelUpInfo; }

private:
    struct PlayerBefore {
        int lv = 0;
        int deckCapacity = 0;
        int staminaMax = 0;
        double xp = 0;
    };

    void readPlace(const engine::Dictionary* body);
    // False when the answer's user or worlds could not be applied.
    bool applyUserAndWorlds(const engine::Dictionary* body, const PlayerBefore& before);
    void readLevelTable(const engine::Dictionary* levels, const PlayerBefore& before);
    void readFellows(const engine::Dictionary* body);
    void readObtained(const engine::Dictionary* obtained);
    void readBonusReward(const engine::Dictionary* bonus);
    void readRaid(const engine::Dictionary* raid);

    kiv::battle::Result result;
    std::vector<kiv::Fellow> fellows;
    std::map<int, LevelInfo> levelUpInfo;
};

}  // namespace HomeApi
