/*
 * Sends a guild's new accept policy and, once the server agrees, copies it into the player's local
 * guild before telling the owner.
 */
#include "Classes/API/TeamAcceptPolicy.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamAcceptPolicy::sendPostTeamAcceptPolicy(int teamId, int policy) {
    // Kept because onResponseParsed applies this value and reads none from the answer. A refusal
    // leaves the guild's policy unchanged.
    acceptPolicy = policy;
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    setNumber(request, "accept_policy", policy);
    sendRequest(request, true, true);
    return true;
}

void TeamAcceptPolicy::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status == 1) DataManager::sharedDataManager()->getPlayer()->team->setAcceptPolicy(acceptPolicy);
    tellCompleted(this, status);
}

}  // namespace HomeApi
