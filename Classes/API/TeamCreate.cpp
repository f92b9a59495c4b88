/*
 * Sends the request for a new guild and checks the answer before adopting it. The local guild data
 * is replaced first and the owner told afterwards.
 */
#include "Classes/API/TeamCreate.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kNoGuildInAnswer = 10000;

}  // namespace

bool TeamCreate::sendPostTeamCreate(const std::string& name) {
    engine::Dictionary* request = newRequestDictionary();
    setText(request, "name", name);
    setNumber(request, "accept_policy", 0);
    sendRequest(request, true, true);
    return true;
}

void TeamCreate::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // A success that names no guild made none the player could lead.
    if (status == 1 && responseDictionary->intValue("team_id") <= 0) status = kNoGuildInAnswer;
    // Tests the corrected status: a 1 with "team_id" 0 has become 10000 by now and skips the
    // update.
    if (status == 1) {
        DataManager* data = DataManager::sharedDataManager();
        // The answer itself is the guild object here, whereas TeamApply takes it from under
        // "team".
        data->updateTeamDataWithTransfer(responseDictionary);
        data->setLastUpdateMyTeamTime();
    }
    tellCompleted(this, status);
}

}  // namespace HomeApi
