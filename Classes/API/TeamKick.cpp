/*
 * Posts the removal of one guild member and passes the server's status on as it is; no cached
 * guild is changed here, so a member list held elsewhere stays as it was.
 */
#include "Classes/API/TeamKick.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamKick::sendPostTeamKick(int kickedUserId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "kicked_user_id", kickedUserId);
    sendRequest(request, true, true);
    return true;
}

void TeamKick::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
