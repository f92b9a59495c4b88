#pragma once

#include <string>
#include <vector>

#include "Classes/API/RaidAll.h"

namespace kiv {
class Kiv;
}

namespace HomeApi {

// Collects the raid rewards earned so far. The answer carries the raid event again, the amounts
// received and the player's whole new unit box; the amounts are added to the player's balances
// and the box replaces the player's units.
class RaidRewardReceive : public RaidAll {
public:
    using RaidAll::RaidAll;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/raid/rewards/receive"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response,
                          const rapidjson::Document& document) override;

    int getGold() const { return gold; }
    int getFriendPoint() const { return friendPoint; }
    int getGuildMaterial() const { return guildMaterial; }
    int getVirtualCurrency() const { return virtualCurrency; }
    // The master ids of the units received.
    std::vector<int> getUnitIds() const { return unitIds; }

private:
    void resetReceived();
    void readReceived(const rapidjson::Value& received);
    // False when the answer carries no box, which then stays as it is.
    static bool newUnitBox(const rapidjson::Value& received, std::vector<kiv::Kiv*>& box);
    static void replaceUnitBox(const std::vector<kiv::Kiv*>& box);
    void readReceivedUnitIds(const rapidjson::Value& received, const std::vector<kiv::Kiv*>& box);
    void addToBalances() const;

    int gold = 0;
    int friendPoint = 0;
    int guildMaterial = 0;
    int virtualCurrency = 0;
    std::vector<int> unitIds;
};

}  // namespace HomeApi
