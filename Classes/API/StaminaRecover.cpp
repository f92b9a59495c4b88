/*
 * Applies the answer to a stamina refill and supplies the text for its outcome. The player's
 * balance and stamina are updated before the owner is notified, so a listener reads the new
 * values.
 */
#include "Classes/API/StaminaRecover.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kRecovered = 1;
constexpr int kStonesShort = -2;
constexpr int kAlreadyFull = -3;

}  // namespace

void StaminaRecover::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    // The four values are taken together or not at all, so the stamina never changes without its
    // maximum, its timestamp and the stone balance. The status plays no part here.
    if (body->getNumber("stamina") != nullptr && body->getNumber("stamina_max") != nullptr &&
        body->getNumber("stamina_last_updated_at") != nullptr && body->getNumber("vc") != nullptr) {
        Player* player = DataManager::getInstance()->getPlayer();
        player->setVirtualCurrency(body->intValue("vc"));
        player->setStaminaMax(body->intValue("stamina_max"));
        player->setStaminaLastUpdatedValue(body->intValue("stamina"));
        player->setStaminaLastUpdatedAt(body->intValue("stamina_last_updated_at"));
    }
    tellCompleted(this, getStatusCode());
}

// The text is chosen anew from the current status on each call, so it is meaningful once an answer
// has arrived; -3, for example, gives the message that stamina is already full.
std::string StaminaRecover::getResponseMessage() const {
    switch (getStatusCode()) {
        case kRecovered:
            return "スタミナが全回復しました。";
        case kAlreadyFull:
            return "すでに体力が満タンです。";
        case kStonesShort:
            return "レアストーンが足りません。";
        default:
            return "";
    }
}

}  // namespace HomeApi
