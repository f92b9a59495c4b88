/*
 * Sends the fellow's user id together with the battle id, and once the answer is parsed passes on
 * its status alone; no field of the body is read.
 */
#include "Classes/API/BattleMVP.h"

#include "Classes/API/EndpointSupport.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace HomeApi {

void BattleMVP::send(int fellowUserId, const std::string& battleId) {
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(fellowUserId), "fellow_user_id");
    request->set(engine::String::create(battleId), "battle_id");
    sendRequest(request, true, true);
}

void BattleMVP::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
