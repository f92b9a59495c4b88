/*
 * Changes no cached state; the owner gets the status and does the rest.
 */
#include "Classes/API/GachaRecommendation.h"

#include "Classes/API/EndpointSupport.h"

namespace HomeApi {

void GachaRecommendation::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
