/*
 * Hands the answer's list of received presents to the data manager and reports the server's
 * status, or 10000 when the list is missing or its update returns false.
 */
#include "Classes/API/ReceivedPresent.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kLacksWhatIsNeeded = 10000;

}  // namespace

void ReceivedPresent::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Array* coupons = responseDictionary->getArray("coupons");
    bool updated = coupons != nullptr && DataManager::sharedDataManager()->updateReceivedCouponsWithArray(coupons);
    tellCompleted(this, updated ? getStatusCode() : kLacksWhatIsNeeded);
}

}  // namespace HomeApi
