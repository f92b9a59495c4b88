/*
 * Builds a battle member from a server dictionary and owns the units of its deck. The factory
 * rejects incomplete data before creating anything, then compares the guild with that of the
 * signed-in player held by DataManager. Each deck unit is retained when it is added and released
 * in the destructor.
 */
#include "Classes/Battle/BattleMember.h"

#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace {

int signedInTeamId() {
    const Player* player = DataManager::getInstance()->getPlayer();
    // Zero stands for both no signed-in player and no guild, so the caller has to exclude it
    // before comparing ids.
    return player != nullptr && player->team != nullptr ? player->team->getTeamId() : 0;
}

}  // namespace

BattleMember::~BattleMember() {
    for (kiv::Kiv* unit : deck) unit->release();
}

std::unique_ptr<BattleMember> BattleMember::battleMemberFromDictionary(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr || dictionary->getNumber("user_id") == nullptr ||
        dictionary->getString("name") == nullptr || dictionary->getNumber("lv") == nullptr ||
        dictionary->getNumber("power") == nullptr) {
        return nullptr;
    }
    auto member = std::make_unique<BattleMember>();
    member->setUserId(dictionary->intValue("user_id"));
    member->setName(dictionary->stringValue("name"));
    member->lv = dictionary->intValue("lv");
    member->power = dictionary->intValue("power");
    const engine::Number* teamId = dictionary->getNumber("team_id");
    // Two players without a guild (team id 0) are not guild mates.
    member->setIsTeamMeber(teamId != nullptr && teamId->intValue() > 0 && teamId->intValue() == signedInTeamId());
    // The deck is optional: without this array the member is still returned, with an empty deck.
    if (const engine::Array* units = dictionary->getArray("deck_kivs")) {
        for (std::size_t i = 0; i < units->count(); ++i) {
            const engine::Dictionary* unit = units->getDictionary(i);
            // Entries that are not dictionaries are skipped, so deck positions can differ from
            // positions in the array.
            if (unit == nullptr) continue;
            kiv::Kiv* kiv = kiv::Kiv::createWithLv(unit->intValue("id"), unit->intValue("lv"), unit->intValue("skill_lv"),
                                                   unit->intValue("action_xp"), unit->intValue("character_id"));
            // This reference belongs to the deck and is balanced by the release in the destructor.
            kiv->retain();
            member->deck.push_back(kiv);
        }
    }
    return member;
}
