/*
 * Turns one JSON value of an open raid battle into a RaidBattle. Each member is read on its own
 * through DomReader, so one bad member does not spoil the others; the remaining share and the
 * participant list have rules of their own.
 */
#include "Classes/RaidBattle.h"

#include "Classes/API/DomReader.h"

namespace kiv {

namespace {

// Only a number written with a fraction or an exponent counts; a whole number leaves the default.
double remainOf(const rapidjson::Value& value) {
    const rapidjson::Value* remain = DomReader::member(value, "remain");
    return remain != nullptr && remain->IsDouble() ? remain->GetDouble() : 1.0;
}

}  // namespace

RaidBattle RaidBattle::fromJson(const rapidjson::Value& value) {
    RaidBattle battle;
    battle.raidId = DomReader::number(value, "raid_id");
    battle.battleId = DomReader::text(value, "battle_id");
    battle.finderName = DomReader::text(value, "finder_name");
    battle.finderIconId = DomReader::integer(value, "finder_icon_id");
    battle.finderId = DomReader::number(value, "finder_id");
    battle.expireAt = DomReader::number(value, "expire_at");
    battle.roomId = DomReader::integer(value, "room_id");
    battle.roomServer = DomReader::text(value, "room_server");
    battle.remain = remainOf(value);
    if (const rapidjson::Value* userIds = DomReader::array(value, "user_ids")) {
        // The count covers the whole list, while only the first four ids are kept, each at its own
        // position: [11, "x", 13, 14, 15] gives a count of 5 and the ids 11, 0, 13, 14.
        battle.participantCount = static_cast<int>(userIds->Size());
        for (rapidjson::SizeType i = 0; i < userIds->Size() && i < kListedParticipants; ++i) {
            const rapidjson::Value& userId = (*userIds)[i];
            if (userId.IsInt()) battle.participantIds[i] = userId.GetInt();
        }
    }
    return battle;
}

}  // namespace kiv
