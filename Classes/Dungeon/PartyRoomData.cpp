/*
 * Turns the room server's JSON into plain values and answers questions about the room from them.
 * readRoomOf() unwraps a message and readRoom() fills the fields, building members through
 * memberFrom(), which makes the deck units and then derives power and leader. The typed readers at
 * the top replace missing or mistyped values with defaults, so one odd field does not stop the
 * read. Each deck entry stands for one reference held by its Member, which the copy, move and
 * clear functions keep balanced.
 */
#include "Classes/Dungeon/PartyRoomData.h"

#include <cstdio>
#include <utility>

#include <rapidjson/document.h>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"

namespace {

// The object check is the caller's duty, as rapidjson's FindMember() requires an object. The
// pointer leads into the document and lasts no longer than it.
const rapidjson::Value* memberOf(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// The fallback also covers values of another kind: "3", 3.0 and 3000000000 all fail IsInt().
int intOf(const rapidjson::Value& object, const char* key, int fallback = 0) {
    const rapidjson::Value* value = memberOf(object, key);
    return value != nullptr && value->IsInt() ? value->GetInt() : fallback;
}

std::string stringOf(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = memberOf(object, key);
    if (value == nullptr || !value->IsString()) return {};
    return {value->GetString(), value->GetStringLength()};
}

bool boolOf(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* value = memberOf(object, key);
    return value != nullptr && value->IsBool() && value->GetBool();
}

kiv::Kiv* unitFrom(const rapidjson::Value& unit) {
    return kiv::Kiv::createWithExp(intOf(unit, "kiv_id"), intOf(unit, "xp"), intOf(unit, "skill_lv"),
                                   intOf(unit, "action_xp"), intOf(unit, "nature"));
}

PartyRoomData::Member memberFrom(const rapidjson::Value& object) {
    PartyRoomData::Member member;
    member.name = stringOf(object, "name");
    member.userId = intOf(object, "user_id");
    member.status = intOf(object, "status");
    member.teamId = intOf(object, "team_id");
    member.isMyTeam = DataManager::getInstance()->isMyTeam(member.teamId);
    member.level = Player::lvFromExp(intOf(object, "xp"));
    if (const rapidjson::Value* deck = memberOf(object, "deck"); deck != nullptr && deck->IsArray()) {
        for (const rapidjson::Value& unit : deck->GetArray()) {
            if (unit.IsObject()) member.addKiv(unitFrom(unit));
        }
    }
    // Comes after the deck is filled: an empty deck gives power 0 in place of the default 99999,
    // while leaderKivId keeps its default 1.
    member.updateFromDeck();
    return member;
}

}  // namespace

// --- Member ----------------------------------------------------------------------------------------

PartyRoomData::Member::Member() { deck.reserve(kDeckCapacity); }

PartyRoomData::Member::Member(const Member& other) : MemberFields(other) {
    deck.reserve(kDeckCapacity);
    copyDeckOf(other);
}

PartyRoomData::Member& PartyRoomData::Member::operator=(const Member& other) {
    // Without this test clear() would release the very units that are to be copied.
    if (this == &other) return *this;
    clear();
    MemberFields::operator=(other);
    copyDeckOf(other);
    return *this;
}

// The base takes only the MemberFields part of other, so its deck is still there for the second
// move. Being noexcept lets a growing members vector move its elements instead of copying them and
// making new units.
PartyRoomData::Member::Member(Member&& other) noexcept : MemberFields(std::move(other)), deck(std::move(other.deck)) {
    other.deck.clear();
}

PartyRoomData::Member& PartyRoomData::Member::operator=(Member&& other) noexcept {
    if (this == &other) return *this;
    clear();
    MemberFields::operator=(std::move(other));
    deck.swap(other.deck);
    return *this;
}

PartyRoomData::Member::~Member() { clear(); }

void PartyRoomData::Member::clear() {
    for (kiv::Kiv* unit : deck) unit->release();
    // Emptied as well, so that the destructor does not release the same units again.
    deck.clear();
}

void PartyRoomData::Member::addKiv(kiv::Kiv* unit) {
    if (unit == nullptr) return;
    unit->retain();
    deck.push_back(unit);
}

void PartyRoomData::Member::updateFromDeck() {
    power = 0;
    for (const kiv::Kiv* unit : deck) power += unit->getPower();
    if (!deck.empty()) leaderKivId = deck.front()->getId();
}

// The copy's units are its own, so it may outlive the source.
void PartyRoomData::Member::copyDeckOf(const Member& other) {
    // The order is kept, so the leader stays first; power is copied with the fields and not summed
    // anew.
    for (const kiv::Kiv* unit : other.deck) {
        addKiv(kiv::Kiv::createWithExp(unit->getId(), unit->exp, unit->skillLv, unit->actionXp, unit->natureId));
    }
}

// --- Room ------------------------------------------------------------------------------------------

void PartyRoomData::readRoomOf(const rapidjson::Value& message) {
    if (!message.IsObject()) return;
    if (const rapidjson::Value* room = memberOf(message, "room")) readRoom(*room);
}

void PartyRoomData::readRoom(const rapidjson::Value& room) {
    if (!room.IsObject()) return;
    if (const rapidjson::Value* key = memberOf(room, "room_key"); key != nullptr && key->IsInt()) {
        roomNumber = key->GetInt();
    }
    if (const rapidjson::Value* raid = memberOf(room, "raid_team_id"); raid != nullptr && raid->IsInt()) {
        raidTeamId = raid->GetInt();
    }
    roomStatus = intOf(room, "status", roomStatus);
    members.clear();
    const int ownUserId = kiv::SaveDataManager::getInstance()->getUserId();
    if (const rapidjson::Value* list = memberOf(room, "members"); list != nullptr && list->IsArray()) {
        for (const rapidjson::Value& object : list->GetArray()) {
            if (!object.IsObject()) continue;
            members.push_back(memberFrom(object));
            // The index counts the entries taken, not those in the list: with a non-object in
            // second place and the own user third, ownIndex is 1.
            if (members.back().userId == ownUserId) ownIndex = static_cast<int>(members.size()) - 1;
        }
    }
    const rapidjson::Value* stageId = memberOf(room, "stage_id");
    // Id 0 stands for no stage, so the first description with another id fixes the stage and later
    // ones leave it alone.
    if (stage.id == 0 && stageId != nullptr && stageId->IsInt()) {
        stage.id = stageId->GetInt();
        stage.name = stringOf(room, "stage_name");
        stage.areaName = stringOf(room, "area_name");
        stage.isHard = boolOf(room, "is_hard");
        stage.areaId = intOf(room, "area_id");
        stage.bg = stringOf(room, "bg");
    }
}

bool PartyRoomData::isWaiting() const { return roomStatus == kRoomWaiting; }

bool PartyRoomData::isReady() const {
    // The host counts as ready whatever its status.
    if (ownIndex == 0) return true;
    const Member* own = ownMember();
    return own != nullptr && own->status != 0;
}

bool PartyRoomData::isAllReady() const {
    if (members.empty()) return false;
    // Starts behind the host: statuses 0, 1, 2 are all ready, 0, 1, 0 are not, and a host alone
    // is.
    for (std::size_t i = 1; i < members.size(); ++i) {
        if (members[i].status == 0) return false;
    }
    return true;
}

bool PartyRoomData::isMembersFull() const { return static_cast<int>(members.size()) >= kMaxMembers; }

const PartyRoomData::Member* PartyRoomData::ownMember() const {
    // Guards against -1 and an index beyond a shorter new list. The pointer is into members, so
    // the next list read makes it invalid.
    if (ownIndex < 0 || ownIndex >= static_cast<int>(members.size())) return nullptr;
    return &members[static_cast<std::size_t>(ownIndex)];
}

std::string PartyRoomData::makeInvitaionMessage() const {
    std::string text = "ミルトアークで冒険に行こうよ!";
    if (!stage.name.empty() && !stage.areaName.empty()) {
        const std::string stagePart = stage.name + (stage.isHard ? "(ハード)" : "");
        text = "ミルトアークで「" + stage.areaName + "」の「" + stagePart + "」に冒険に行こうよ!";
    }
    // Large enough for the sentence even with an 11-character int; room 1234 is written as 001234.
    char number[64];
    std::snprintf(number, sizeof number, "パーティーNoは%06dだよ!", roomNumber);
    return text + number;
}
