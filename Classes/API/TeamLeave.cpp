/*
 * Passes the status of the leave request on, without touching the cached player or guild.
 */
#include "Classes/API/TeamLeave.h"

#include "Classes/API/EndpointSupport.h"

namespace HomeApi {

void TeamLeave::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
