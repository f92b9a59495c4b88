/*
 * Sends another account's user id and token, and on success copies that account's ids into plain
 * fields for the owner to read in its callback.
 */
#include "Classes/API/InquiryTokenTransfer.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

}  // namespace

void InquiryTokenTransfer::send(int transferredUserId, const std::string& token) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(transferredUserId), "user_id");
    request->set(engine::String::create(token), "token");
    // Both flags are off because the request is about an account this device is not yet signed in
    // to, so no user id, account id or session goes into the signing key.
    sendRequest(request, false, false);
}

void InquiryTokenTransfer::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status != kSuccess) {
        tellFailed(this, status);
        return;
    }
    const engine::Dictionary* user = responseDictionary->getDictionary("user");
    if (user != nullptr) {
        userId = user->intValue("id");
        accountId = user->stringValue("account_id");
    }
    tellCompleted(this, kSuccess);
}

}  // namespace HomeApi
