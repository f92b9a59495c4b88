/*
 * Posts the id of the member who is to lead the guild and reports the status; the cached guild is
 * not changed here, even when the server agrees.
 */
#include "Classes/API/TeamTransfer.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamTransfer::sendPostTeamTransfer(int newLeaderUserId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "target_id", newLeaderUserId);
    sendRequest(request, true, true);
    return true;
}

void TeamTransfer::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
