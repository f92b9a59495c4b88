#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/OpenAllResultPopupLayer.h"

namespace HomeApi {

// Receives several presents at once. A refusal reaches the owner's requestFailed with the
// server's status. On success the reward lines and the units received are kept for the result
// popup, the balances, units and decks of the answer applied, and an answer with its "coupons"
// reports requestCompleted with the status and marks the present box as fresh; one without
// reports requestCompleted(10000) and then requestFailed with the status.
class PresentsOpenAll : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends the presents' creation times as "created_at_list", after emptying the reward lines
    // and the unit ids.
    void sendRequestWithCouponCreatedAt(const std::vector<long>& createdAtList);

    // The master ids of the units received.
    virtual std::vector<int> getKivIds() const { return kivIds; }
    virtual void setKivIds(std::vector<int> ids) { kivIds = std::move(ids); }

    std::string getPath() const override { return "/coupon/receive_multi"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // In display order.
    std::vector<OpenAllResultPopupLayer::RewardProperty> rewardProperties;

private:
    void readReward(const engine::Dictionary* reward);

    std::vector<int> kivIds;
};

}  // namespace HomeApi
