#include "Classes/API/PresentReceive.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

namespace {

constexpr int kLacksWhatIsNeeded = 10000;

}  // namespace

void PresentReceive::send(int couponUserId, long createdAt) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "coupon_user_id", couponUserId);
    setNumber(request, "created_at", static_cast<double>(createdAt));
    sendRequest(request, true, true);
}

void PresentReceive::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    DataManager* data = DataManager::sharedDataManager();
    Player* player = data->getPlayer();
    const engine::Dictionary* body = responseDictionary;
    if (const engine::Number* vc = body->getNumber("vc")) player->setVirtualCurrency(vc->intValue());
    if (const engine::Number* friendPoint = body->getNumber("friend_point")) {
        player->setFriendPoint(friendPoint->intValue());
    }
    if (const engine::Number* coin = body->getNumber("coin")) player->setCoin(coin->intValue());
    if (const engine::Array* kivs = body->getArray("kivs")) data->updateKivsWithArray(kivs);
    int currentDeck = body->intValue("current_deck");
    if (currentDeck > 0) player->setCurrentDeckIndex(currentDeck - 1);
    data->updateDeckWithDictionary(body);

    const engine::Array* coupons = body->getArray("coupons");
    bool updated = coupons != nullptr && data->updateUnreceivedCouponsWithArray(coupons);
    if (updated && getDelegate() != nullptr) {
        tellCompleted(this, getStatusCode());
        data->setLastUpdateMailsTime();
        return;
    }
    tellCompleted(this, kLacksWhatIsNeeded);
}

}  // namespace HomeApi
