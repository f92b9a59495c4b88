/*
 * Requests one guild with its members and reads a successful answer into the object's own team.
 * The cached guild is refreshed on the way if the id in the answer is the player's own. Both
 * happen before the owner is told, so the owner can read either from its callback.
 */
#include "Classes/API/TeamMembers.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamMembers::sendPostTeamMembers(int teamId) {
    QVLogger::log(QVLogger::Debug, "%s:%d send team_id :%d", __PRETTY_FUNCTION__, __LINE__, teamId);
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    sendRequest(request, true, true);
    return true;
}

void TeamMembers::updateTeam() {
    int teamId = responseDictionary->intValue("team_id");
    DataManager* data = DataManager::sharedDataManager();
    // Decided by the id in the answer, not by the id that was sent.
    if (data->isMyTeam(teamId)) {
        data->updateTeamData(responseDictionary);
        data->setLastUpdateMyTeamTime();
    }
    team.updateData(responseDictionary);
}

void TeamMembers::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    QVLogger::log(QVLogger::Debug, "%s:%d status:%d", __PRETTY_FUNCTION__, __LINE__, status);
    if (status == 1) updateTeam();
    tellCompleted(this, status);
}

}  // namespace HomeApi
