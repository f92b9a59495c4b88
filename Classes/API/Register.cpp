/*
 * Registers a new player and keeps the account the server hands back. The request carries the
 * name, the partner number as text and both signing flags off. The answer goes into the local
 * settings and DataManager first, and the owner is told the status last, so a listener already
 * finds the stored account.
 */
#include "Classes/API/Register.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/AppPlatform.h"
#include "Classes/DataManager.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;
constexpr int kIncompleteAnswer = 10000;

}  // namespace

void Register::sendRequest(const std::string& name, int partner) {
    QVLogger::log(QVLogger::Debug, "%s:%d partner=%d", __PRETTY_FUNCTION__, __LINE__, partner);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::String::create(name), "name");
    request->set(engine::String::create(std::to_string(partner)), "partner");
    std::string advertisingId = AppPlatform::getIDFA();
    // The key is left out when the platform gives no advertising id, rather than sent with an
    // empty value.
    if (!advertisingId.empty()) request->set(engine::String::create(advertisingId), "ad_id");
    sendRequest(request, false, false);
}

void Register::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Runs whatever the status is: an answer without the ids makes storeAccount return before it
    // writes anything.
    bool stored = storeAccount(responseDictionary);
    DataManager* data = DataManager::getInstance();
    data->setLastUpdateMailsTime();
    data->setExistNewEventStage(responseDictionary);

    int status = getStatusCode();
    // Only a success is turned into 10000; a refusal keeps the server's own number even though
    // nothing was stored.
    if (status == kSuccess && !stored) status = kIncompleteAnswer;
    tellCompleted(this, status);
}

// Both ids are needed; the session may be absent. An account that could not be kept is not
// stored: the player then reads as unregistered, never as half signed in.
bool Register::storeAccount(const engine::Dictionary* body) {
    if (body->getString("account_id") == nullptr || body->getNumber("user_id") == nullptr) return false;
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    if (!settings->setAccountId(body->stringValue("account_id"))) return false;
    settings->setUserId(body->intValue("user_id"));
    // The result is held until the user fields are applied. With sessionStored first in the &&
    // below, a session that could not be kept would skip that update.
    const bool sessionStored = settings->setSessionId(body->stringValue("session"));
    return DataManager::getInstance()->updateUserInfoFromDictionary(body) && sessionStored;
}

}  // namespace HomeApi
