/*
 * Sends the device's push token to the server and hands the token in a successful answer to the
 * notification code. No owner is told of the outcome, so a failed registration ends silently here.
 */
#include "Classes/API/TokenRegister.h"

#include "Classes/QVLogger.h"
#include "Classes/QVNotification.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

}  // namespace

TokenRegister* TokenRegister::create() {
    auto* request = new TokenRegister();
    request->autorelease();
    return request;
}

void TokenRegister::sendRequest(const std::string& token) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::String::create(token), "token");
    sendRequest(request, true, true);
}

void TokenRegister::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Success without a token in the answer is dropped as well, as there would be nothing to
    // store.
    if (getStatusCode() != kSuccess || responseDictionary->getString("token") == nullptr) return;
    QVNotification::onSucceededDeviceTokenRegistration(responseDictionary->stringValue("token"));
}

}  // namespace HomeApi
