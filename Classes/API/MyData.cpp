/*
 * Passes the whole answer to the player data first, so the owner's callback sees the updated flag.
 */
#include "Classes/API/MyData.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"

namespace HomeApi {

void MyData::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    DataManager::getInstance()->setExistNewEventStage(responseDictionary);
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
