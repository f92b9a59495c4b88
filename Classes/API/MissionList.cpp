/*
 * Replaces the cached missions on status 1, before the owner is told.
 */
#include "Classes/API/MissionList.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void MissionList::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // A refusal returns early, so the cached missions survive it and the owner hears just one
    // outcome.
    if (status != 1) {
        tellFailed(this, status);
        return;
    }
    DataManager::sharedDataManager()->updateMissions(responseDictionary->getDictionary("missions"));
    tellCompleted(this, status);
}

}  // namespace HomeApi
