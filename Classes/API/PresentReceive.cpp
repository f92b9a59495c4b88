/*
 * Asks for one present by coupon id and creation time, then applies the answer through
 * PresentAnswer before looking at the coupon list, so balances can change even when 10000 is
 * reported.
 */
#include "Classes/API/PresentReceive.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/API/PresentAnswer.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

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
    const engine::Dictionary* body = responseDictionary;
    PresentAnswer::apply(body);

    DataManager* data = DataManager::sharedDataManager();
    const engine::Array* coupons = body->getArray("coupons");
    bool updated = coupons != nullptr && data->updateUnreceivedCouponsWithArray(coupons);
    // An answer without coupons, a list update that returns false and an absent delegate all end
    // in the 10000 report below, and the mail time is then not set.
    if (updated && getDelegate() != nullptr) {
        tellCompleted(this, getStatusCode());
        data->setLastUpdateMailsTime();
        return;
    }
    tellCompleted(this, kLacksWhatIsNeeded);
}

}  // namespace HomeApi
