/*
 * Turns the battle information that guild members carry into battle values and keeps those the
 * player can join. battleFromMembers passes members through battleFromMember, which reads the
 * stage and the fellows and hands them to battleFrom. canJoin then weighs the result against the
 * player's current stamina, so its answer may change after the list is built.
 */
#include "Classes/Battle/DungeonBattle.h"

#include <algorithm>

#include "Classes/DataManager.h"
#include "Classes/Guild/Member.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace Dungeon {

Stage Battle::stageFromDictionary(const engine::Dictionary* dictionary) {
    Stage stage;
    if (dictionary == nullptr) return stage;
    stage.name = dictionary->stringValue("name");
    stage.id = dictionary->intValue("id");
    stage.areaName = dictionary->stringValue("area_name");
    stage.stamina = dictionary->intValue("stamina");
    // From here on the stage's own value is passed as the fallback, so a missing key keeps the
    // default set by Stage.
    stage.battleId = dictionary->stringValue("battle_id", stage.battleId);
    stage.battleServer = dictionary->stringValue("battle_server", stage.battleServer);
    stage.difficulty = dictionary->intValue("difficulty", stage.difficulty);
    stage.waveNum = dictionary->intValue("wave_num", stage.waveNum);
    stage.isHard = dictionary->boolValue("is_hard", stage.isHard);
    return stage;
}

Area Battle::areaFromDictionary(const engine::Dictionary* dictionary) {
    Area area;
    if (dictionary != nullptr) area.name = dictionary->stringValue("name");
    return area;
}

Battle Battle::battleFrom(const Stage& stage, const Member* owner, std::vector<std::shared_ptr<BattleFellow>> fellows,
                          double beginTime, int wave, bool beginnerMode, int beginnerModeLevel) {
    Battle battle;
    battle.stage = stage;
    battle.owner = owner;
    battle.fellows = std::move(fellows);
    battle.beginTime = beginTime;
    battle.wave = wave;
    battle.beginnerMode = beginnerMode;
    battle.beginnerModeLevel = beginnerModeLevel;
    return battle;
}

Battle Battle::battleFromMember(const Member* member) {
    const engine::Dictionary* info = member != nullptr ? member->getBattleInfo() : nullptr;
    // A member without battle information still yields a battle, with a default stage, no fellows
    // and the owner set.
    if (info == nullptr) return battleFrom(Stage(), member, {}, 0, 0, false, 0);
    Stage stage = stageFromDictionary(info->getDictionary("stage"));
    // An "area" entry overrides the area name that the stage dictionary gave.
    if (const engine::Dictionary* area = info->getDictionary("area")) stage.areaName = area->stringValue("name");
    std::vector<std::shared_ptr<BattleFellow>> fellows;
    if (const engine::Array* entries = info->getArray("fellows")) {
        for (std::size_t i = 0; i < entries->count(); ++i) {
            // Entries that give no fellow are dropped, so they do not use up a seat in canJoin.
            if (auto fellow = BattleFellow::battleFellowFromDictionary(entries->getDictionary(i))) {
                fellows.push_back(std::move(fellow));
            }
        }
    }
    return battleFrom(stage, member, std::move(fellows), info->doubleValue("begined_at"), info->intValue("wave"),
                      info->boolValue("is_beginner_mode"), info->intValue("beginner_mode_level"));
}

std::vector<Battle> Battle::battleFromMembers(const std::vector<const Member*>& members) {
    std::vector<Battle> battles;
    for (const Member* member : members) {
        if (member == nullptr || member->getBattleInfo() == nullptr) continue;
        Battle battle = battleFromMember(member);
        // Members of one battle report the same id. Only battles already accepted are compared, so
        // the first joinable report wins and its member becomes the owner; a report that cannot be
        // joined does not block a later one with the same id.
        const bool known = std::any_of(battles.begin(), battles.end(), [&battle](const Battle& other) {
            return other.stage.battleId == battle.stage.battleId;
        });
        if (battle.canJoin() && !known) battles.push_back(std::move(battle));
    }
    return battles;
}

bool Battle::canJoin() const {
    const Player* player = DataManager::getInstance()->getPlayer();
    const bool staminaSuffices = player != nullptr && player->getStamina() >= stage.stamina;
    // With waveNum 3, waves 0 to 2 can be joined and wave 3 cannot; two fellows leave a seat,
    // three do not. Beginner mode skips the stamina test, and so also works when there is no
    // player.
    return wave < stage.waveNum && (beginnerMode || staminaSuffices) &&
           fellows.size() < static_cast<std::size_t>(kMaxFellows);
}

}  // namespace Dungeon
