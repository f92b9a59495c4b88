/*
 * Redeems a code and turns the answer into lines the owner can show. The answer passes through
 * three steps: the status is checked, the user fields are applied, and the reward lines are built.
 * The owner is told last, so it can read rewardProperties from within its callback.
 */
#include "Classes/API/SerialCodeReceiveRewards.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

namespace {

constexpr int kLacksWhatIsNeeded = 10000;

}  // namespace

void SerialCodeReceiveRewards::send(int userId, const std::string& serialCode) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "user_id", userId);
    setText(request, "serial_code", serialCode);
    sendRequest(request, true, true);
}

// Table order is display order, and the units come last as a single line with their count. An
// absent key adds no line, while an amount of 0 does. For example, "coin" 500 and two elements in
// "kivs" give ゴールド 500 and ユニット 2.
void SerialCodeReceiveRewards::readRewards(const engine::Dictionary* rewards) {
    const std::pair<const char*, const char*> lines[] = {
        {"vc", "レアストーン"}, {"coin", "ゴールド"}, {"friend_point", "友情ポイント"}, {"material", "資材"}};
    for (const auto& [key, label] : lines) {
        if (const engine::Number* amount = rewards->getNumber(key)) rewardProperties.push_back({label, amount->intValue()});
    }
    const engine::Array* units = rewards->getArray("kivs");
    if (units != nullptr && units->count() > 0) rewardProperties.push_back({"ユニット", static_cast<int>(units->count())});
}

void SerialCodeReceiveRewards::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Lines of an earlier code would otherwise be shown as received again.
    rewardProperties.clear();
    int status = getStatusCode();
    if (status != 1) {
        tellFailed(this, status);
        return;
    }
    const engine::Dictionary* user = responseDictionary->getDictionary("user");
    if (user == nullptr || !DataManager::sharedDataManager()->updateUserInfoFromDictionary(user)) {
        tellFailed(this, kLacksWhatIsNeeded);
        return;
    }
    // Rewards are optional: without them the call still completes with 1 and an empty list.
    if (const engine::Dictionary* rewards = responseDictionary->getDictionary("rewards")) readRewards(rewards);
    tellCompleted(this, status);
}

}  // namespace HomeApi
