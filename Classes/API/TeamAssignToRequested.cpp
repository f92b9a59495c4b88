/*
 * Asks to join one particular guild and handles both an immediate join and a pending application.
 * The answer's guild is kept for either, but only a join changes the player's own guild and the
 * chat connection.
 */
#include "Classes/API/TeamAssignToRequested.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

bool TeamAssignToRequested::sendPostTeamAssignToRequested(int requestedTeamId) {
    QVLogger::log(QVLogger::Debug, "%s:%d send team_id: %d", __PRETTY_FUNCTION__, __LINE__, requestedTeamId);
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", requestedTeamId);
    sendRequest(request, true, true);
    // The result is true for every call and says nothing of the outcome, which arrives with the
    // answer.
    return true;
}

void TeamAssignToRequested::postActivity() {
    // The id is set before the chat client reconnects and announces the player, so both steps find
    // the new guild.
    DataManager::sharedDataManager()->getPlayer()->team->setTeamId(teamId);
    ChatManager* chat = ChatManager::getInstance();
    chat->reconnect();
    chat->postJoinTeamActivity();
}

void TeamAssignToRequested::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status == 1 || status == 2) {
        teamId = responseDictionary->intValue("team_id");
        teamName = responseDictionary->stringValue("name");
    }
    // Comes after the fields are filled, since postActivity hands teamId to the player's guild.
    if (status == 1) postActivity();
    tellCompleted(this, status);
}

}  // namespace HomeApi
