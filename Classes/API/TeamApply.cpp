/*
 * Sends an application to a guild and, if the player was let in at once, replaces the local guild
 * data before the owner hears the status.
 */
#include "Classes/API/TeamApply.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamApply::sendPostTeamApply(int teamId) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    sendRequest(request, true, true);
    return true;
}

void TeamApply::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // Status 2 means the application is still waiting, so the local guild data and its update time
    // must stay untouched.
    if (status == 1) {
        DataManager* data = DataManager::sharedDataManager();
        data->updateTeamDataWithTransfer(responseDictionary->getDictionary("team"));
        data->setLastUpdateMyTeamTime();
    }
    tellCompleted(this, status);
}

}  // namespace HomeApi
