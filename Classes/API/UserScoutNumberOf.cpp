/*
 * Stores the offer count before telling the owner, whatever the status, so the handler can read it
 * through getScoutsNumber.
 */
#include "Classes/API/UserScoutNumberOf.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void UserScoutNumberOf::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    scoutsNumber = responseDictionary->intValue("number_of_scout");
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
