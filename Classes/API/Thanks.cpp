/*
 * Posts a gift of one unit to another player and passes the server's status on; nothing cached is
 * changed here, and the sender gets no return value.
 */
#include "Classes/API/Thanks.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void Thanks::sendPostThanks(int kivId, int targetUserId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "kiv_id", kivId);
    setNumber(request, "target_user_id", targetUserId);
    sendRequest(request, true, true);
}

void Thanks::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
