/*
 * Takes in the two stone balances, then reports the status.
 */
#include "Classes/API/UserinfoDeposit.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void UserinfoDeposit::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    // Both or neither: an answer with only "paid" keeps both earlier balances, so the pair always
    // comes from one answer.
    if (body->getNumber("nonpaid") != nullptr && body->getNumber("paid") != nullptr) {
        nonpaid = body->intValue("nonpaid");
        paid = body->intValue("paid");
    }
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
