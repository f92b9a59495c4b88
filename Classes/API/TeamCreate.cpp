#include "Classes/API/TeamCreate.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamCreate::sendPostTeamCreate(const std::string& name) {
    engine::Dictionary* request = newRequestDictionary();
    setText(request, "name", name);
    setNumber(request, "accept_policy", 0);
    sendRequest(request, true, true);
    return true;
}

void TeamCreate::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status == 1) {
        DataManager* data = DataManager::sharedDataManager();
        data->updateTeamDataWithTransfer(responseDictionary);
        data->setLastUpdateMyTeamTime();
    }
    tellCompleted(this, status);
}

}  // namespace HomeApi
