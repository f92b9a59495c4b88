/*
 * Reads the answer about a finished battle section by section into the result, the fellows and the
 * level table, and updates the cached player on the way. The order matters: the player's old
 * level, capacities and experience are copied first, because applying the answer's user can change
 * them and the level table is computed from the old values. A section that is absent leaves its
 * defaults. The delegate is told of completion last, when the getters hold the new data.
 */
#include "Classes/API/BattleResult.h"

#include <charconv>
#include <utility>

#include "Classes/API/EndpointSupport.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace HomeApi {

namespace {

// The level a key of the level table names; 0 for a key that does not start with a number.
int levelOfKey(const std::string& key) {
    int level = 0;
    // On failure from_chars leaves the level untouched, so the 0 above stands; "12" and "12a" both
    // give 12.
    std::from_chars(key.data(), key.data() + key.size(), level);
    return level;
}

// A column that the row lacks reads 0; one that it has grows the running value above the
// level the player had before the battle.
int runningColumn(const engine::Dictionary* row, const char* key, int level, int levelBefore, int& running) {
    // The running value is shared by the rows through the reference. With level 10 before the
    // battle and a capacity of 100, row 10 shows 100; rows 11 and 12, met in that order and
    // growing 5 each, show 105 and 110. A row without the column shows 0 but leaves the running
    // value for the next row.
    const engine::Number* grows = row->getNumber(key);
    if (grows == nullptr) return 0;
    if (level > levelBefore) running = addWithinRange(running, grows->intValue());
    return running;
}

// Tests presence, not value, so a unit with 0 experience still passes.
bool hasUnitNumbers(const engine::Dictionary* unit) {
    for (const char* key : {"id", "xp", "skill_lv", "action_xp", "character_id"}) {
        if (unit->getNumber(key) == nullptr) return false;
    }
    return true;
}

}  // namespace

void BattleResult::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    Player* player = DataManager::getInstance()->getPlayer();
    // Everything is reset before reading, so nothing of an earlier answer survives where this one
    // lacks a section.
    result = kiv::battle::Result();
    fellows.clear();
    levelUpInfo.clear();

    result.battleId = body->stringValue("battle_id");
    readPlace(body);
    result.beforeStamina = player->getStamina();
    // Taken before applyUserAndWorlds, which writes to this same cached player; the stamina above
    // is read early for the same reason.
    const PlayerBefore before{player->getLv(), player->getDeckCapacity(), player->getStaminaMax(), player->getXp()};
    if (!applyUserAndWorlds(body, before) && getDelegate() != nullptr) {
        // Reading goes on after this call, so the delegate hears of the failure first and of the
        // completion at the end.
        getDelegate()->requestFailed(this, kUpdateFailedStatus);
    }
    readLevelTable(body->getDictionary("level_master"), before);
    DataManager::getInstance()->setExistNewEventStage(body);
    // These four values come from the answer itself, not from the copy of the cached player taken
    // above.
    result.beforeLv = body->intValue("before_level");
    result.afterLv = body->intValue("after_level");
    result.beforeXp = body->doubleValue("before_xp");
    result.afterXp = body->doubleValue("after_xp");
    readFellows(body);
    readObtained(body->getDictionary("obtained"));
    readBonusReward(body->getDictionary("beginner_bonus_rewards"));
    readRaid(body->getDictionary("raid"));

    tellCompleted(this, getStatusCode());
}

void BattleResult::readPlace(const engine::Dictionary* body) {
    const engine::Dictionary* area = body->getDictionary("area");
    const engine::Dictionary* stage = body->getDictionary("stage");
    if (area == nullptr || stage == nullptr) return;
    // The two names are taken as a pair or not at all; the flags below do not depend on them.
    if (area->getString("name") != nullptr && stage->getString("name") != nullptr) {
        result.areaName = area->stringValue("name");
        result.stageName = stage->stringValue("name");
    }
    result.isSpecialArea = area->boolValue("is_special");
    result.isHard = stage->boolValue("is_hard");
}

bool BattleResult::applyUserAndWorlds(const engine::Dictionary* body, const PlayerBefore& before) {
    const engine::Dictionary* user = body->getDictionary("user");
    const engine::Dictionary* worlds = body->getDictionary("worlds");
    bool applied = true;
    // With either dictionary absent nothing is updated, and the answer still counts as applied.
    if (user != nullptr && worlds != nullptr) {
        DataManager* data = DataManager::getInstance();
        // Two separate calls, so that the worlds are updated even when the user could not be;
        // joining the calls with && would skip the second.
        bool userApplied = data->updateUserInfoFromDictionary(user);
        bool worldsApplied = data->updateAvailableWorld(worlds);
        applied = userApplied && worldsApplied;
    }
    // Has to follow the user update, which could otherwise overwrite it; it runs whether or not
    // that update succeeded.
    DataManager::getInstance()->getPlayer()->setXp(before.xp);
    return applied;
}

void BattleResult::readLevelTable(const engine::Dictionary* levels, const PlayerBefore& before) {
    if (levels == nullptr) return;
    int deckCapacity = before.deckCapacity;
    int staminaMax = before.staminaMax;
    // Stands in for a value that is not a dictionary: such a level still gets its entry, with
    // zeros in the columns.
    const engine::Dictionary* noColumns = engine::Dictionary::create();
    for (const auto& [key, value] : *levels) {
        const engine::Dictionary* row = dynamic_cast<const engine::Dictionary*>(value);
        if (row == nullptr) row = noColumns;
        LevelInfo info;
        info.lv = levelOfKey(key);
        info.xp = row->doubleValue("xp");
        info.deckCapacity = runningColumn(row, "deck_capacity", info.lv, before.lv, deckCapacity);
        info.staminaMax = runningColumn(row, "stamina_max", info.lv, before.lv, staminaMax);
        info.virtualCurrency = row->intValue("vc");
        // The first row of a level wins: "5" and "05" both name level 5, and keys without a
        // leading number share level 0.
        levelUpInfo.emplace(info.lv, info);
    }
}

void BattleResult::readFellows(const engine::Dictionary* body) {
    const engine::Array* met = body->getArray("fellows");
    if (met == nullptr) return;
    for (std::size_t i = 0; i < met->count(); ++i) {
        // An entry that yields no fellow is left out, so the list can be shorter than the
        // answer's.
        if (std::optional<kiv::Fellow> fellow = kiv::Fellow::fromDictionary(met->getDictionary(i))) {
            fellows.push_back(std::move(*fellow));
        }
    }
}

void BattleResult::readObtained(const engine::Dictionary* obtained) {
    if (obtained == nullptr) return;
    result.coin = obtained->intValue("coin");
    result.xp = obtained->intValue("xp");
    result.material = obtained->intValue("material");
    result.friendPoint = obtained->intValue("friend_point");
    const engine::Array* units = obtained->getArray("kivs");
    // The amounts above are already stored, so an answer without units still reports them.
    if (units == nullptr) return;
    for (std::size_t i = 0; i < units->count(); ++i) {
        const engine::Dictionary* unit = units->getDictionary(i);
        if (unit == nullptr || !hasUnitNumbers(unit)) continue;
        result.obtainedKivs.push_back({unit->intValue("id"), unit->intValue("xp"), unit->intValue("skill_lv"),
                                       unit->intValue("action_xp"), unit->intValue("character_id")});
    }
}

// Adds one reward at most, the first found in the order coin, material, "vc", unit. With 100 coins
// and 5 material only the coins are recorded; an amount of 0 or less passes the choice on to the
// next kind.
void BattleResult::readBonusReward(const engine::Dictionary* bonus) {
    if (bonus == nullptr || bonus->count() == 0) return;
    kiv::BonusReward reward;
    const engine::Array* units = bonus->getArray("kivs");
    if (bonus->intValue("coin") > 0) {
        reward.type = "coin";
        reward.coin = bonus->intValue("coin");
    } else if (bonus->intValue("material") > 0) {
        reward.type = "material";
        reward.material = bonus->intValue("material");
    } else if (bonus->intValue("vc") > 0) {
        reward.type = "vc";
        reward.virtualCurrency = bonus->intValue("vc");
    } else if (units != nullptr && units->count() > 0) {
        reward.type = "kiv";
        const engine::Dictionary* first = units->getDictionary(0);
        // Only the first unit is named; a first entry that is not a dictionary still gives a
        // reward, with id 0.
        reward.kivId = first != nullptr ? first->intValue("id") : 0;
    } else {
        return;
    }
    result.bonusRewards.push_back(reward);
}

void BattleResult::readRaid(const engine::Dictionary* raid) {
    if (raid == nullptr) return;
    result.raid.id = raid->intValue("raid_id");
    result.raid.name = raid->stringValue("name");
    result.raid.boss = raid->intValue("boss_id");
    // Copied from the raid, so that the raid battle and the raid carry the same id.
    result.raidBattle.raidId = result.raid.id;
    result.raidBattle.battleId = raid->stringValue("battle_id");
    result.raidBattle.expireAt = raid->intValue("expire_at");
}

}  // namespace HomeApi
