/*
 * Sends a batch of mission ids and sums up what the server grants for them. The totals and unit
 * ids are the source, and the display lines are derived from them after each answer. The shared
 * player data is updated before the owner is told, so a result popup and the screens behind it
 * agree.
 */
#include "Classes/API/MissionOpenAllPresents.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void MissionOpenAllPresents::sendRequestWithMissionIds(const std::vector<int>& missionIds) {
    // addReward only adds, so without this reset a reused object would count the previous batch
    // again.
    vc = 0;
    coin = 0;
    material = 0;
    kivIds.clear();
    engine::Array* ids = engine::Array::create();
    for (int id : missionIds) ids->add(engine::Number::create(id));
    engine::Dictionary* request = newRequestDictionary();
    request->set(ids, "mission_ids");
    sendRequest(request, true, true);
}

void MissionOpenAllPresents::addReward(const engine::Dictionary* reward) {
    coin += reward->intValue("coin");
    vc += reward->intValue("vc");
    material += reward->intValue("material");
    if (const engine::Array* units = reward->getArray("kiv_ids")) {
        for (std::size_t i = 0; i < units->count(); ++i) {
            // Elements that are not numbers are skipped.
            if (const engine::Number* id = units->getNumber(i)) kivIds.push_back(id->intValue());
        }
    }
}

void MissionOpenAllPresents::rebuildRewardLines() {
    rewardProperties.clear();
    // Kinds with nothing received get no line, and units are counted from kivIds, not from the
    // unit field. Coin 300, vc 0, material 2 and two unit ids give three lines with the amounts
    // 300, 2 and 2.
    if (coin > 0) rewardProperties.push_back({"ゴールド", coin});
    if (vc > 0) rewardProperties.push_back({"レアストーン", vc});
    if (material > 0) rewardProperties.push_back({"商材", material});
    if (!kivIds.empty()) rewardProperties.push_back({"ユニット", static_cast<int>(kivIds.size())});
}

void MissionOpenAllPresents::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    if (const engine::Dictionary* reward = responseDictionary->getDictionary("reward")) addReward(reward);
    rebuildRewardLines();
    DataManager* data = DataManager::sharedDataManager();
    data->updateData(responseDictionary);
    data->updateMissions(responseDictionary->getDictionary("missions"));
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
