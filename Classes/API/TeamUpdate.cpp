/*
 * Posts a new name and introduction for the guild and, after a success, brings the player's cached
 * guild into line with the answer. The values sent are not kept, so the cache shows what the
 * server returned. The owner is told once the cache is up to date.
 */
#include "Classes/API/TeamUpdate.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamUpdate::sendPostTeamUpdate(int userId, int teamId, const std::string& name, const std::string& introduction) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "user_id", userId);
    setNumber(request, "team_id", teamId);
    setText(request, "name", name);
    setText(request, "introduction", introduction);
    QVLogger::log(QVLogger::Debug, "%s:%d send team_id :%d", __PRETTY_FUNCTION__, __LINE__, teamId);
    sendRequest(request, true, true);
    return true;
}

void TeamUpdate::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // A refusal carries no guild; reading it would wipe the cached id, name and introduction.
    if (status == 1) {
        // A borrowed pointer: the player goes on owning the guild, so it must not be deleted here.
        Team* team = DataManager::sharedDataManager()->getPlayer()->team.get();
        // Two calls are needed, as the summary and the introduction are read separately.
        team->updateSummary(responseDictionary);
        team->updateIntroduction(responseDictionary);
    }
    tellCompleted(this, status);
}

}  // namespace HomeApi
