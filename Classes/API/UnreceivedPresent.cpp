/*
 * Hands the waiting coupons to the shared data, then reports either the answer's status or a fixed
 * code.
 */
#include "Classes/API/UnreceivedPresent.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kMissingStatus = -1;
constexpr int kLacksWhatIsNeeded = 10000;

}  // namespace

void UnreceivedPresent::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    DataManager* data = DataManager::sharedDataManager();
    const engine::Array* coupons = responseDictionary->getArray("coupons");
    bool updated = coupons != nullptr && data->updateUnreceivedCouponsWithArray(coupons);
    // A failed update is reported as 10000, just like missing coupons. Without a delegate the
    // coupons are still stored, but the refresh time is not set.
    if (updated && getDelegate() != nullptr) {
        int status = responseDictionary->getNumber("status") != nullptr ? getStatusCode() : kMissingStatus;
        tellCompleted(this, status);
        data->setLastUpdateMailsTime();
        return;
    }
    tellCompleted(this, kLacksWhatIsNeeded);
}

}  // namespace HomeApi
