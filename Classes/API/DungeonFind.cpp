/*
 * Posts a list of stage ids as "stage_ids" and passes a successful answer to
 * Dungeon::World::update before the owner is told.
 */
#include "Classes/API/DungeonFind.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DungeonWorld.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

namespace {
constexpr int kFound = 1;
}

void DungeonFind::send(const std::vector<int>& stageIds) {
    engine::Array* ids = engine::Array::create();
    for (int id : stageIds) ids->add(engine::Number::create(id));
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(ids, "stage_ids");
    sendRequest(request, true, true);
}

void DungeonFind::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    // The base class calls this for HTTP 200 whatever the body's status, so refusals are sorted
    // out here, before the map is changed.
    if (status != kFound) {
        tellFailed(this, status);
        return;
    }
    Dungeon::World::update(responseDictionary);
    tellCompleted(this, kFound);
}

}  // namespace HomeApi
