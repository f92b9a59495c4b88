/*
 * Changes no cached state; it only passes the status on to the owner.
 */
#include "Classes/API/GachaDetails.h"

#include "Classes/API/EndpointSupport.h"

namespace HomeApi {

void GachaDetails::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
