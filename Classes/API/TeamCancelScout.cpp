/*
 * Sends the withdrawal of a scout offer and passes the answer's status to the owner unchanged; no
 * local data is touched, so a caller must update its own view.
 */
#include "Classes/API/TeamCancelScout.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamCancelScout::sendPostTeamCancelScout(int targetUserId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "target_user_id", targetUserId);
    sendRequest(request, true, true);
    return true;
}

void TeamCancelScout::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
