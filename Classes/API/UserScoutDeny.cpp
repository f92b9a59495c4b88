/*
 * Sends the refusal of one guild's offer and passes the status on as completed; no list held
 * elsewhere is changed here, so an owner showing the offers must update them itself.
 */
#include "Classes/API/UserScoutDeny.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool UserScoutDeny::sendPostUserScoutDeny(int teamId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    sendRequest(request, true, true);
    return true;
}

void UserScoutDeny::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
