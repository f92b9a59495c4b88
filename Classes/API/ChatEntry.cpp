/*
 * Sends the guild's id as "team_id" through the inherited sendRequest, then stores the answered
 * chat server before completion is told, so the delegate can read it in its callback.
 */
#include "Classes/API/ChatEntry.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void ChatEntry::sendRequest(int teamId) {
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(teamId), "team_id");
    sendRequest(request, true, true);
}

void ChatEntry::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                 const rapidjson::Document& document) {
    chatServer = DomReader::text(document, "chat_server");
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
