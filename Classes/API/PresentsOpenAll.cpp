/*
 * Receives many presents in one request and turns the answer into lines for a result popup.
 * Sending empties the lines and unit ids; a successful answer appends to them before its balances,
 * units and decks go to the cached player and its coupon list to the data manager. The owner is
 * told after that, so its callback can read the finished lines.
 */
#include "Classes/API/PresentsOpenAll.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/API/PresentAnswer.h"
#include "Classes/DataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

namespace {

constexpr int kLacksWhatIsNeeded = 10000;

}  // namespace

void PresentsOpenAll::sendRequestWithCouponCreatedAt(const std::vector<long>& createdAtList) {
    // readReward only appends, so without this a reused object would show the rewards of the
    // previous request too.
    rewardProperties.clear();
    kivIds.clear();
    engine::Array* times = engine::Array::create();
    for (long createdAt : createdAtList) times->add(engine::Number::create(static_cast<double>(createdAt)));
    engine::Dictionary* request = newRequestDictionary();
    request->set(times, "created_at_list");
    sendRequest(request, true, true);
}

void PresentsOpenAll::readReward(const engine::Dictionary* reward) {
    const std::pair<const char*, const char*> lines[] = {
        {"vc", "レアストーン"}, {"coin", "ゴールド"}, {"friend_point", "友情ポイント"}};
    // The table fixes the display order. A currency whose key is absent gets no line, while one
    // sent as 0 does.
    for (const auto& [key, label] : lines) {
        if (const engine::Number* amount = reward->getNumber(key)) rewardProperties.push_back({label, amount->intValue()});
    }
    const engine::Array* units = reward->getArray("kivs");
    if (units == nullptr || units->count() == 0) return;
    for (std::size_t i = 0; i < units->count(); ++i) {
        if (const engine::Number* id = units->getNumber(i)) kivIds.push_back(id->intValue());
    }
    // The line counts the array's elements, so three units give 3; an empty or absent array has
    // returned above and adds no line.
    rewardProperties.push_back({"ユニット", static_cast<int>(units->count())});
}

void PresentsOpenAll::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status != 1) {
        tellFailed(this, status);
        return;
    }
    if (const engine::Dictionary* reward = responseDictionary->getDictionary("reward")) readReward(reward);
    PresentAnswer::apply(responseDictionary);

    DataManager* data = DataManager::sharedDataManager();
    const engine::Array* coupons = responseDictionary->getArray("coupons");
    bool updated = coupons != nullptr && data->updateUnreceivedCouponsWithArray(coupons);
    if (updated && getDelegate() != nullptr) {
        tellCompleted(this, status);
        data->setLastUpdateMailsTime();
        return;
    }
    tellCompleted(this, kLacksWhatIsNeeded);
    tellFailed(this, status);
}

}  // namespace HomeApi
