/*
 * Takes in the badge answer. On status 1 it hands the answer to DataManager and stores the present
 * count before telling the owner, so both are in place when the owner's handler runs.
 */
#include "Classes/API/UserBadge.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

}  // namespace

void UserBadge::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // Returning here leaves the count of an earlier successful answer in place.
    if (status != kSuccess) {
        tellFailed(this, status);
        return;
    }
    DataManager::getInstance()->setExistNewEventStage(responseDictionary);
    couponUnreceived = responseDictionary->intValue("coupon_unreceived");
    tellCompleted(this, kSuccess);
}

}  // namespace HomeApi
