/*
 * Sends the four profile conditions and passes the answer's status to the owner unchanged, as
 * completed even when it is -1.
 */
#include "Classes/API/UserRegistProfile.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void UserRegistProfile::sendRequest(int teamScale, int atmosphere1, int atmosphere2, int playTime) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_scale", teamScale);
    setNumber(request, "atmosphere1", atmosphere1);
    setNumber(request, "atmosphere2", atmosphere2);
    setNumber(request, "play_time", playTime);
    // Three arguments pick the inherited overload; without the header's using-declaration the
    // four-int version would hide it.
    sendRequest(request, true, true);
}

void UserRegistProfile::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
