/*
 * Handles the answer to collecting raid rewards in two parts: the raid event through the inherited
 * readRaidAnswer, then, on success, what was received. The amounts are kept for the owner and
 * added to the player's balances, while a unit box, when sent, replaces the player's units. The
 * owner is told last, when both the getters and the cached player hold the new values.
 */
#include "Classes/API/RaidRewardReceive.h"

#include "Classes/API/DomReader.h"
#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "Classes/UnitMenu/MonsterSelectorCellCache.h"

namespace HomeApi {

void RaidRewardReceive::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*,
                                         const rapidjson::Document& document) {
    readRaidAnswer(document);
    // Runs for every status, so after a refusal the getters give 0 and no units rather than the
    // last receipt.
    resetReceived();
    if (isSuccess(getStatusCode())) {
        static const rapidjson::Value kNothingReceived(rapidjson::kObjectType);
        const rapidjson::Value* received = DomReader::object(document, "received");
        // A success without "received" goes through the same steps on an object with no members,
        // so no box is replaced and no unit ids are found.
        readReceived(received != nullptr ? *received : kNothingReceived);
    }
    tellCompleted(this, getStatusCode());
}

void RaidRewardReceive::resetReceived() {
    gold = 0;
    friendPoint = 0;
    guildMaterial = 0;
    virtualCurrency = 0;
    unitIds.clear();
}

void RaidRewardReceive::readReceived(const rapidjson::Value& received) {
    gold = DomReader::number(received, "coin");
    friendPoint = DomReader::number(received, "friend_point");
    virtualCurrency = DomReader::number(received, "vc");
    guildMaterial = DomReader::number(received, "guild_material");

    std::vector<kiv::Kiv*> box;
    if (newUnitBox(received, box)) {
        replaceUnitBox(box);
    } else {
        // The positions in "got" index the box, so without a new one they are resolved against the
        // units the player already has.
        box = DataManager::getInstance()->getPlayer()->getKivs();
    }
    readReceivedUnitIds(received, box);
    addToBalances();
}

bool RaidRewardReceive::newUnitBox(const rapidjson::Value& received, std::vector<kiv::Kiv*>& box) {
    const rapidjson::Value* units = DomReader::array(received, "kivs");
    if (units == nullptr) return false;
    for (const rapidjson::Value& unit : units->GetArray()) {
        kiv::Kiv* made = kiv::Kiv::createWithExp(DomReader::number(unit, "id"), DomReader::number(unit, "xp"),
                                                 DomReader::number(unit, "skill_lv"),
                                                 DomReader::number(unit, "action_xp"),
                                                 DomReader::number(unit, "character_id"));
        // The player takes over one reference per unit.
        made->retain();
        box.push_back(made);
    }
    return true;
}

void RaidRewardReceive::replaceUnitBox(const std::vector<kiv::Kiv*>& box) {
    // This call and the cache refresh get the new box while the player still holds the old units;
    // setKivs then installs it.
    DataManager::getInstance()->updateNewKivIndex(box);
    MonsterSelectorCellCache::getInstance()->refreshCache(box);
    DataManager::getInstance()->getPlayer()->setKivs(box);
}

void RaidRewardReceive::readReceivedUnitIds(const rapidjson::Value& received, const std::vector<kiv::Kiv*>& box) {
    const rapidjson::Value* got = DomReader::array(received, "got");
    if (got == nullptr) return;
    for (const rapidjson::Value& position : got->GetArray()) {
        if (!position.IsNumber()) continue;
        int index = DomReader::number(position);
        // With a box of three units only 0 to 2 name a unit; other positions are dropped without
        // failing the answer.
        if (index < 0 || static_cast<std::size_t>(index) >= box.size()) continue;
        unitIds.push_back(box[static_cast<std::size_t>(index)]->getId());
    }
}

void RaidRewardReceive::addToBalances() const {
    Player* player = DataManager::getInstance()->getPlayer();
    // These amounts are increments, unlike the totals that PresentAnswer sets, so this must run
    // once per answer.
    player->setVirtualCurrency(addWithinRange(player->getVirtualCurrency(), virtualCurrency));
    player->setFriendPoint(addWithinRange(player->getFriendPoint(), friendPoint));
    player->setMaterial(addWithinRange(player->getMaterial(), guildMaterial));
    player->setCoin(addWithinRange(player->getCoin(), gold));
}

}  // namespace HomeApi
