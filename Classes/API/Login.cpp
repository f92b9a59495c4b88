/*
 * Asks for a new session and spreads the answer over the shared player data, the chat, the saved
 * settings and this object's own fields. The tutorial step, the login bonuses, the transfer token
 * and the review condition are optional: where one is missing, the earlier value stays. The user
 * fields, the worlds and the session are required, and a failure in any of them turns the reported
 * status into 10000. The owner is told after all of these have been handled, so its callback can
 * already read the new state.
 */
#include "Classes/API/Login.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/AppPlatform.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"

namespace HomeApi {

namespace {

// Reported in place of the server's status when a required part could not be applied or stored.
constexpr int kIncompleteAnswer = 10000;

// Sets the target only when the key holds a number.
void readNumber(const engine::Dictionary* dictionary, const char* key, int& target) {
    // The type check comes first so that a missing key leaves the target's default or earlier
    // value alone.
    if (dictionary->getNumber(key) != nullptr) target = dictionary->intValue(key);
}

// Sets the target only when the key holds a string.
void readText(const engine::Dictionary* dictionary, const char* key, std::string& target) {
    if (dictionary->getString(key) != nullptr) target = dictionary->stringValue(key);
}

}  // namespace

void Login::sendRequest() {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = engine::Dictionary::create();
    std::string advertisingId = AppPlatform::getIDFA();
    // The key is left out altogether when the platform gives no advertising id, rather than sent
    // empty.
    if (!advertisingId.empty()) request->set(engine::String::create(advertisingId), "ad_id");
    // The session flag is off: the old session may be gone, and this request is what obtains the
    // next one.
    sendRequest(request, true, false);
}

void Login::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    DataManager* data = DataManager::getInstance();
    // The results are kept in separate variables and combined only at the end. Joining the calls
    // with && would skip the later ones after the first failure.
    bool userOk = data->updateUserInfoFromDictionary(body);
    bool worldsOk = data->updateAvailableWorld(body->getDictionary("worlds"));
    applyTeam(body);

    const bool sessionStored = storeSession(body);
    readText(body, "tutorial", tutorial);
    readLoginBonus(body);
    readSpecialLoginBonus(body);
    storeTransferToken(body);
    storeReviewCondition(body);
    // The accessor may just have set it from this very answer; a fresh session needs no login.
    kiv::SaveDataManager::getInstance()->setNeedsLogin(false);

    // With a body status of 1 and worlds that could not be applied, the owner hears 10000; with
    // all three results true it hears 1.
    int status = userOk && worldsOk && sessionStored ? getStatusCode() : kIncompleteAnswer;
    tellCompleted(this, status);
    data->setLastUpdateMailsTime();
}

// The guild is fetched again on the next visit of a guild screen, and the chat starts afresh in
// the guild the answer names.
void Login::applyTeam(const engine::Dictionary* body) {
    DataManager* data = DataManager::getInstance();
    // The guild data is replaced before the chat reconnects, so that the chat does not start again
    // with the previous guild.
    data->updateTeamData(body->getDictionary("team"));
    data->lastUpdateMyTeamTime = 0;
    ChatManager* chat = ChatManager::getInstance();
    chat->clear();
    chat->reconnect();
}

// False when the session could not be kept: the next request would be signed without it.
bool Login::storeSession(const engine::Dictionary* body) {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    settings->setRegisteredAt(body->intValue("registered_at"));
    return settings->setSessionId(body->stringValue("session"));
}

void Login::readLoginBonus(const engine::Dictionary* body) {
    const engine::Dictionary* bonus = body->getDictionary("login_bonus");
    // Without a bonus, present keeps its value, which is false on a new object; screens can tell
    // "no bonus" from a bonus of 0 coins.
    if (bonus == nullptr) return;
    loginBonus.present = true;
    readNumber(bonus, "coin", loginBonus.coin);
    readNumber(bonus, "friend_point", loginBonus.friendPoint);
}

// Only the last element counts.
void Login::readSpecialLoginBonus(const engine::Dictionary* body) {
    const engine::Array* bonuses = body->getArray("special_login_bonus");
    // The empty case must leave here, because count() - 1 below would not be a valid index. With
    // three elements, the one at index 2 is read.
    if (bonuses == nullptr || bonuses->count() == 0) return;
    const engine::Dictionary* bonus = bonuses->getDictionary(bonuses->count() - 1);
    if (bonus == nullptr) return;

    SpecialLoginBonusData& special = specialLoginBonus;
    special.present = true;
    readNumber(bonus, "vc", special.vc);
    readText(bonus, "title", special.title);
    readNumber(bonus, "coin", special.coin);
    readNumber(bonus, "friend_point", special.friendPoint);
    readNumber(bonus, "material", special.material);
    readText(bonus, "title_image_path", special.titleImagePath);
    readText(bonus, "small_base_image_path", special.smallBaseImagePath);
    readText(bonus, "large_base_image_path", special.largeBaseImagePath);
    // The period needs both ends; with only one of them it stays as it was. A start of "10:00" and
    // an end of "18:00" give "10:00 ~ 18:00".
    if (bonus->getString("start_at") != nullptr && bonus->getString("end_at") != nullptr) {
        special.period = bonus->stringValue("start_at") + " ~ " + bonus->stringValue("end_at");
    }
    const engine::Array* units = bonus->getArray("kivs");
    if (units == nullptr) return;
    for (std::size_t i = 0; i < units->count(); ++i) {
        const engine::Dictionary* unit = units->getDictionary(i);
        // Elements that are not dictionaries or lack a numeric id are skipped, so kivIds can be
        // shorter than the array.
        if (unit != nullptr && unit->getNumber("id") != nullptr) special.kivIds.push_back(unit->intValue("id"));
    }
}

void Login::storeTransferToken(const engine::Dictionary* body) {
    const engine::Dictionary* token = body->getDictionary("inquiry_token");
    // The stored token is overwritten only by a string from the answer; a login without one keeps
    // the token already saved.
    if (token == nullptr || token->getString("token") == nullptr) return;
    kiv::SaveDataManager::getInstance()->setTransferToken(token->stringValue("token"));
}

void Login::storeReviewCondition(const engine::Dictionary* body) {
    // A missing condition leaves the saved stage id unchanged.
    if (body->getNumber("review_condition_stage_id") == nullptr) return;
    int stageId = body->intValue("review_condition_stage_id");
    QVLogger::log(QVLogger::Debug, "%s:%d Review request if stage %d cleared.", __PRETTY_FUNCTION__, __LINE__,
                  stageId);
    kiv::SaveDataManager::getInstance()->setReviewConditionStageId(stageId);
}

}  // namespace HomeApi
