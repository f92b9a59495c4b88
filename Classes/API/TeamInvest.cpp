/*
 * Posts an investment in a guild building and, once the server accepts it, applies the result to
 * the cached player and guild. The send keeps the amount in a member, because the handler charges
 * that kept value and reads none from the answer. One object therefore serves one request at a
 * time.
 */
#include "Classes/API/TeamInvest.h"

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

constexpr int kSuccess = 1;

std::string buildingTypeText(BuildingType type) { return type == BuildingType::hp ? "hp" : ""; }

std::string elementText(kiv::Element element) {
    switch (element) {
        case kiv::Element::fire: return "fire";
        case kiv::Element::water: return "water";
        case kiv::Element::plant: return "plant";
        case kiv::Element::light: return "light";
        case kiv::Element::dark: return "dark";
        default: return "";
    }
}

}  // namespace

bool TeamInvest::sendPostTeamInvest(int teamId, BuildingType type, kiv::Element element, int investedAmount) {
    amount = investedAmount;
    engine::Dictionary* request = newRequestDictionary();
    setNumber(request, "team_id", teamId);
    setNumber(request, "amount", investedAmount);
    setText(request, "type", buildingTypeText(type));
    setText(request, "element", elementText(element));
    QVLogger::log(QVLogger::Debug, "%s:%d send team_id :%d", __PRETTY_FUNCTION__, __LINE__, teamId);
    sendRequest(request, true, true);
    return true;
}

void TeamInvest::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    int status = getStatusCode();
    if (status == kSuccess) {
        Player* player = DataManager::sharedDataManager()->getPlayer();
        // With 500 material and 120 invested, the player is left with 380. Any status but 1 leaves
        // both the material and the buildings as they were.
        player->setMaterial(player->getMaterial() - amount);
        player->team->updateBuilding(responseDictionary);
    }
    // Told last, so that the owner finds the new material and buildings already in place.
    tellCompleted(this, status);
}

}  // namespace HomeApi
