/*
 * Sends the profile comment and takes in the answer. On status 1 the user fields go to DataManager
 * before the owner is told, so a handler that reads them there finds the update done.
 */
#include "Classes/API/UserCommentUpdate.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

}  // namespace

void UserCommentUpdate::sendPostUserCommentUpdate(const std::string& comment) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::String::create(comment), "comment");
    sendRequest(request, true, true);
}

void UserCommentUpdate::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // Any other status leaves the stored user data as it was, yet the owner still hears completed,
    // so it must check the status itself.
    if (status == kSuccess) DataManager::getInstance()->updateUserInfoFromDictionary(responseDictionary);
    tellCompleted(this, status);
}

}  // namespace HomeApi
