/*
 * Sends the stage, deck and battle to enter, then builds the stage that the owner reads from the
 * answer. The stage is filled before completion is told, so the callback can use it at once. An
 * answer without "stage" is reported in the same way, with the earlier stage still in place.
 */
#include "Classes/API/BattleEntry.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace HomeApi {

void BattleEntry::send(int stageId, int deckIndex, const std::string& battleId, int hostUserId) {
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(stageId), "stage_id");
    // The server counts decks from 1, so index 0 goes out as 1 and index 5 as 6.
    request->set(engine::Number::create(deckIndex + 1), "selected_deck");
    request->set(engine::String::create(battleId), "battle_id");
    if (hostUserId != kNoHost) request->set(engine::Number::create(hostUserId), "join_user_id");
    sendRequest(request, true, true);
}

void BattleEntry::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    if (const engine::Dictionary* answeredStage = responseDictionary->getDictionary("stage")) {
        stage = Dungeon::Stage::stageFromDictionary(answeredStage);
        // Set after the assignment above, which replaces the whole stage.
        if (const engine::Bool* isHard = answeredStage->getBool("is_hard")) stage.isHard = isHard->getValue();
        if (const engine::String* server = responseDictionary->getString("server")) {
            stage.battleServer = server->getString();
        }
    }
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
