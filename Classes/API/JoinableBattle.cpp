/*
 * Turns one element of a battle list into a plain struct that owns copies of its strings, so it
 * can outlive the JSON document.
 */
#include "Classes/API/JoinableBattle.h"

#include "Classes/API/DomReader.h"

namespace HomeApi {

JoinableBattle JoinableBattle::fromJson(const rapidjson::Value& value) {
    JoinableBattle battle;
    battle.battleId = DomReader::text(value, "battle_id");
    battle.stageName = DomReader::text(value, "stage_name");
    battle.areaName = DomReader::text(value, "area_name");
    battle.stamina = DomReader::number(value, "stamina");
    battle.stageId = DomReader::number(value, "stage_id");
    battle.isHard = DomReader::isTrue(value, "is_hard");
    battle.difficulty = DomReader::number(value, "difficulty");
    battle.waveMax = DomReader::number(value, "wave_max");
    battle.wave = DomReader::number(value, "wave");
    battle.isHelper = DomReader::isTrue(value, "is_helper");
    const rapidjson::Value* fellows = DomReader::array(value, "fellows");
    // RapidJSON does not allow indexing an empty array, hence the check. For fellows with user ids
    // 7 and 9, hostUserId becomes 7; with no fellows the host fields stay 0 and empty.
    if (fellows != nullptr && !fellows->Empty()) {
        const rapidjson::Value& host = (*fellows)[0];
        battle.hostUserId = DomReader::number(host, "user_id");
        battle.hostName = DomReader::text(host, "name");
        battle.hostLv = DomReader::number(host, "lv");
        battle.hostIcon = DomReader::number(host, "icon");
    }
    return battle;
}

}  // namespace HomeApi
