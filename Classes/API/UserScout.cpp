/*
 * Sends a scout offer to one player and reports each status as completed, so the owner must tell a
 * full guild from a success by the status value.
 */
#include "Classes/API/UserScout.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool UserScout::sendPostUserScout(int targetUserId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "target_id", targetUserId);
    sendRequest(request, true, true);
    return true;
}

void UserScout::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
