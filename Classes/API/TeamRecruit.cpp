/*
 * Posts the guild's recruiting conditions and, on success, copies the conditions of the answer
 * into the player's cached guild. The cache thus follows what the server returned, not the values
 * that were sent. The player must still have a guild when a successful answer arrives, since it is
 * used without a check.
 */
#include "Classes/API/TeamRecruit.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamRecruit::sendPostTeamRecruit(int teamId, int minLevel, int atmosphere1, int atmosphere2, int playTime) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    setNumber(request, "min_level", minLevel);
    setNumber(request, "atmosphere1", atmosphere1);
    setNumber(request, "atmosphere2", atmosphere2);
    setNumber(request, "play_time", playTime);
    QVLogger::log(QVLogger::Debug, "%s:%d send team_id :%d", __PRETTY_FUNCTION__, __LINE__, teamId);
    sendRequest(request, true, true);
    return true;
}

void TeamRecruit::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // A refusal carries no conditions; reading it would wipe the cached ones.
    if (status == 1) DataManager::sharedDataManager()->getPlayer()->team->updateSearchCondition(responseDictionary);
    // Comes after the update, so the owner reads the new conditions; a refusal is reported too.
    tellCompleted(this, status);
}

}  // namespace HomeApi
