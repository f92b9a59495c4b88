/*
 * Handles the answer that places the player in a guild: the guild's data is kept, a join is passed
 * on to the player and the chat client, and the owner is told last.
 */
#include "Classes/API/TeamAssignToRecommended.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

void TeamAssignToRecommended::postActivity() {
    DataManager::sharedDataManager()->getPlayer()->team->setTeamId(teamId);
    ChatManager* chat = ChatManager::getInstance();
    chat->reconnect();
    chat->postJoinTeamActivity();
}

void TeamAssignToRecommended::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status == 1) {
        // Name and id are set first because postActivity reads the kept id.
        setTeamName(responseDictionary->stringValue("name"));
        setTeamId(responseDictionary->intValue("team_id"));
        postActivity();
    } else if (status == -2) {
        setTeamId(responseDictionary->intValue("team_id"));
    }
    tellCompleted(this, status);
}

}  // namespace HomeApi
