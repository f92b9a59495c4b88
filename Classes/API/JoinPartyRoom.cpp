/*
 * Asks to join a room and keeps the server name from the JSON document.
 */
#include "Classes/API/JoinPartyRoom.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void JoinPartyRoom::sendRequest(int roomId) {
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(roomId), "room_id");
    // Three arguments select the base class's overload, which the using declaration in the class
    // keeps visible beside the int one.
    sendRequest(request, true, true);
}

void JoinPartyRoom::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                     const rapidjson::Document& document) {
    roomServer = DomReader::text(document, "room_server");
    // The status is passed on whatever it is, so the owner must check it before using roomServer.
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
