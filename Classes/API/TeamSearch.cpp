/*
 * Looks up one guild by id; the handler only reports the status, and the guild object is built
 * when the owner asks for it.
 */
#include "Classes/API/TeamSearch.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamSearch::sendPostTeamSearch(int teamId) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    QVLogger::log(QVLogger::Debug, "%s:%d send team_id :%d", __PRETTY_FUNCTION__, __LINE__, teamId);
    sendRequest(request, true, true);
    return true;
}

// Does not look at the status, so call it only after status 1. Two calls give two separate
// objects, each to be deleted.
Team* TeamSearch::getTeam() const {
    if (responseDictionary == nullptr) return nullptr;
    return newTeamFrom(responseDictionary);
}

void TeamSearch::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
