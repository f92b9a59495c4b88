/*
 * Requests a new transfer token for the current account and session, and copies it out of the
 * answer before the owner is told.
 */
#include "Classes/API/InquiryTokenReissue.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

}  // namespace

void InquiryTokenReissue::send() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    sendRequest(engine::Dictionary::create(), true, true);
}

void InquiryTokenReissue::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status != kSuccess) {
        tellFailed(this, status);
        return;
    }
    const engine::Dictionary* issued = responseDictionary->getDictionary("inquiry_token");
    // Runs only for status 1, so a refusal leaves the earlier token in place.
    if (issued != nullptr) token = issued->stringValue("token");
    tellCompleted(this, kSuccess);
}

}  // namespace HomeApi
