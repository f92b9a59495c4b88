/*
 * Applies a collected reward in two steps: the player data at once, the missions when the owner
 * calls updateMissionData.
 */
#include "Classes/API/MissionRewardReceive.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void MissionRewardReceive::sendRequest(int missionId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "mission_id", missionId);
    sendRequest(request, true, true);
}

void MissionRewardReceive::updateMissionData() {
    // There is no dictionary before the first answer, so an early call changes nothing.
    if (responseDictionary == nullptr) return;
    DataManager::sharedDataManager()->updateMissions(responseDictionary->getDictionary("missions"));
}

void MissionRewardReceive::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // On any other status the cached player data stays as it was.
    if (status == 1) DataManager::sharedDataManager()->updateData(responseDictionary);
    tellCompleted(this, status);
}

}  // namespace HomeApi
