/*
 * Fetches a guild's summary and reads it into the object's own team, updating the cached guild as
 * well if it is the player's. The owner is told after both.
 */
#include "Classes/API/TeamSummary.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void TeamSummary::postTeamSummary(int teamId) {
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    sendRequest(request, true, true);
}

void TeamSummary::updateTeam() {
    int teamId = responseDictionary->intValue("team_id");
    DataManager* data = DataManager::sharedDataManager();
    // Only the summary is updated here; the cached guild object itself stays in place, so pointers
    // to it remain valid.
    if (data->isMyTeam(teamId)) data->getPlayer()->team->updateSummary(responseDictionary);
    team.updateData(responseDictionary);
}

void TeamSummary::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status == 1) updateTeam();
    tellCompleted(this, status);
}

}  // namespace HomeApi
