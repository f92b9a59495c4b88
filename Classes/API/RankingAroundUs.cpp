/*
 * Asks for the ranking near the player's guild, reusing the dated request and the answer handling
 * of Ranking.
 */
#include "Classes/API/RankingAroundUs.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void RankingAroundUs::sendRequest() {
    engine::Dictionary* request = newDatedRequest();
    // Needs a player whose team is set, as the id is read through that pointer.
    int teamId = DataManager::sharedDataManager()->getPlayer()->team->getTeamId();
    QVLogger::log(QVLogger::Debug, "%s:%d TeamID:%d", __PRETTY_FUNCTION__, __LINE__, teamId);
    setNumber(request, "team_id", teamId);
    sendRequest(request, true, true);
}

}  // namespace HomeApi
