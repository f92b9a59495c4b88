#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/OpenAllResultPopupLayer.h"

namespace HomeApi {

// Collects several missions' rewards at once. Whatever the status, the answer's "reward" is
// added to the totals, the reward lines are rebuilt from them, and the answer's user, adventure
// map and missions are applied; the owner hears the status through requestCompleted.
class MissionOpenAllPresents : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "mission_ids", after setting the totals to 0 and emptying the unit ids.
    void sendRequestWithMissionIds(const std::vector<int>& missionIds);

    virtual int getVC() const { return vc; }
    virtual void setVC(int value) { vc = value; }
    virtual int getCoin() const { return coin; }
    virtual void setCoin(int value) { coin = value; }
    virtual int getMaterial() const { return material; }
    virtual void setMaterial(int value) { material = value; }
    // Never written by the endpoint itself.
    virtual int getUnit() const { return unit; }
    virtual void setUnit(int value) { unit = value; }
    // The master ids of the units received.
    virtual std::vector<int> getKivIds() const { return kivIds; }
    virtual void setKivIds(std::vector<int> ids) { kivIds = std::move(ids); }

    std::string getPath() const override { return "/mission/reward/receive_multi"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

private:
    void addReward(const engine::Dictionary* reward);
    void rebuildRewardLines();

    int vc = 0;
    int coin = 0;
    int material = 0;
    int unit = 0;
    std::vector<int> kivIds;

public:
    // In display order.
    std::vector<OpenAllResultPopupLayer::RewardProperty> rewardProperties;
};

}  // namespace HomeApi
