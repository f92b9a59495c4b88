/*
 * Sends the stage with the player's current deck, then stores the room's number and server before
 * completion is told.
 */
#include "Classes/API/CreatePartyRoom.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void CreatePartyRoom::sendRequest(int stageId) {
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(stageId), "stage_id");
    // The cached index starts at 0 and the request counts from 1, so index 2 goes out as 3.
    int currentDeck = DataManager::getInstance()->getPlayer()->getCurrentDeckIndex() + 1;
    request->set(engine::Number::create(currentDeck), "current_deck");
    sendRequest(request, true, true);
}

void CreatePartyRoom::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                       const rapidjson::Document& document) {
    // Both fields are overwritten by each answer; a missing id reads 0 and a missing server reads
    // empty.
    roomId = DomReader::number(document, "room_id");
    roomServer = DomReader::text(document, "room_server");
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
