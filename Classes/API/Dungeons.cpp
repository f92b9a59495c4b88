/*
 * Requests the stages of one world or the special areas from two different paths. The request
 * methods record the kind of area first, getPath picks the path from it, and the answer goes to
 * DataManager and Dungeon::World before the owner hears of it.
 */
#include "Classes/API/Dungeons.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/DungeonWorld.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

void Dungeons::requestNormalArea(int world) { requestWorld(world, Normal); }

void Dungeons::requestHardArea(int world) { requestWorld(world, Hard); }

void Dungeons::requestSpecialArea() {
    // Must be set before sendRequest, which calls getPath while building the URL.
    areaKind = Special;
    sendRequest(nullptr, true, true);
}

void Dungeons::requestWorld(int world, PlayMode mode) {
    areaKind = NormalOrHard;
    setWorldId(world);
    engine::Dictionary* request = engine::Dictionary::create();
    request->set(engine::Number::create(world), "world_id");
    request->set(engine::Number::create(mode), "mode");
    sendRequest(request, true, true);
}

std::string Dungeons::getPath() const {
    return areaKind == Special ? "/battle/dungeons/specials" : "/battle/dungeons/normals";
}

void Dungeons::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // Both updates come before tellCompleted, so that the owner finds them done when it is called.
    DataManager::getInstance()->setExistNewEventStage(responseDictionary);
    Dungeon::World::update(responseDictionary);
    tellCompleted(this, getStatusCode());
}

}  // namespace HomeApi
