#include "Classes/API/MyData.h"

#include "Classes/DataManager.h"

namespace HomeApi {

void MyData::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    DataManager::getInstance()->setExistNewEventStage(responseDictionary);
    if (getDelegate() != nullptr) getDelegate()->requestCompleted(this, getStatusCode());
}

}  // namespace HomeApi
