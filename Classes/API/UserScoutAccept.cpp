/*
 * Sends the acceptance of a guild's offer and, on status 1, passes the guild in the answer to
 * DataManager before the owner is told, so the owner's handler runs with the transfer already
 * made.
 */
#include "Classes/API/UserScoutAccept.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool UserScoutAccept::sendPostUserScoutAccept(int teamId) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    sendRequest(request, true, true);
    return true;
}

void UserScoutAccept::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status == 1) {
        // A status of 1 without a "team" changes no guild data but is still reported as completed.
        if (const engine::Dictionary* team = responseDictionary->getDictionary("team")) {
            DataManager::sharedDataManager()->updateTeamDataWithTransfer(team);
        }
    }
    tellCompleted(this, status);
}

}  // namespace HomeApi
