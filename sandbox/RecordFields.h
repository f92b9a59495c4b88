/*
 * Pairs stored names with record members, so that one list serves both directions. RecordCodec
 * passes in a function that takes a name and a field, and the field's type decides how it is
 * stored. Reading asks only for listed names: another stored key is ignored, and is gone once the
 * record is written again. The names are thus the format, and a value stored under a name that has
 * since changed is no longer found. Two lines of one list must not share a name, as both would use
 * the same key.
 */
#pragma once

#include "sandbox/BattleOutcome.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/MissionRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/PresentRecord.h"
#include "sandbox/RoomRecord.h"
#include "sandbox/UnitRecord.h"
#include "sandbox/WorldCounters.h"

namespace sandbox {

// The fields of each record the world file keeps, by the names they are stored under. Both the
// writing and the reading of a record go through its list (RecordCodec), so a new field is one
// line here; a field missing from a stored record reads as its default. `each` takes the record
// as const for writing and as mutable for reading.
template <class Record>
struct RecordFields;

// Reading {"id": 13, "xp": 40} sets those two and leaves skillLv, actionXp and characterId as they
// were, since each name is looked up before its value is decoded.
template <>
struct RecordFields<UnitRecord> {
    template <class Unit, class Field>
    static void each(Unit& unit, Field&& field) {
        field("id", unit.id);
        field("xp", unit.xp);
        field("skillLv", unit.skillLv);
        field("actionXp", unit.actionXp);
        field("characterId", unit.characterId);
    }
};

// Changing a member's type changes which stored texts are accepted. From int to double the old
// numbers still fit; from double to int, a stored 2.5 makes the whole record fail.
template <>
struct RecordFields<MissionRecord> {
    template <class Mission, class Field>
    static void each(Mission& mission, Field&& field) {
        field("id", mission.id);
        field("kind", mission.kind);
        field("description", mission.description);
        field("threshold", mission.threshold);
        field("progress", mission.progress);
        field("status", mission.status);
        field("vc", mission.vc);
        field("coin", mission.coin);
        field("material", mission.material);
        field("unitIds", mission.unitIds);
        field("stageId", mission.stageId);
    }
};

// Reading checks the form of each field, not how the fields fit together: an expiredAt below
// createdAt is read without complaint.
template <>
struct RecordFields<PresentRecord> {
    template <class Present, class Field>
    static void each(Present& present, Field&& field) {
        field("createdAt", present.createdAt);
        field("expiredAt", present.expiredAt);
        field("title", present.title);
        field("body", present.body);
        field("coin", present.coin);
        field("vc", present.vc);
        field("friendPoint", present.friendPoint);
        field("unitIds", present.unitIds);
        field("received", present.received);
    }
};

// For an outcome held inside another record, the outer key leads the path of a failure: under a
// key "last", a bad stageId is reported as "last.stageId".
template <>
struct RecordFields<BattleOutcome> {
    template <class Outcome, class Field>
    static void each(Outcome& outcome, Field&& field) {
        field("battleId", outcome.battleId);
        field("stageId", outcome.stageId);
        field("cleared", outcome.cleared);
        field("coin", outcome.coin);
        field("xp", outcome.xp);
        field("material", outcome.material);
        field("dropUnitIds", outcome.dropUnitIds);
        field("fellowUserIds", outcome.fellowUserIds);
    }
};

// Fields are read in this order and the first failure ends the reading: a bad value under "units"
// leaves userId to deckCapacity already handled and decks onward untouched. The order decides
// which of two bad fields is named, but not what a good text reads as.
template <>
struct RecordFields<PlayerRecord> {
    template <class Player, class Field>
    static void each(Player& player, Field&& field) {
        field("userId", player.userId);
        field("accountId", player.accountId);
        field("sessionId", player.sessionId);
        field("inquiryToken", player.inquiryToken);
        field("deviceToken", player.deviceToken);
        field("name", player.name);
        field("comment", player.comment);
        field("tutorial", player.tutorial);
        field("tutorialSteps", player.tutorialSteps);
        field("banned", player.banned);
        field("partner", player.partner);
        field("registeredAt", player.registeredAt);
        field("lastPlayAt", player.lastPlayAt);
        field("lastLoginDay", player.lastLoginDay);
        field("takenOverAt", player.takenOverAt);
        field("tokenReissueDay", player.tokenReissueDay);
        field("thanksSentDay", player.thanksSentDay);
        field("thanksSent", player.thanksSent);
        field("thanksReceivedDay", player.thanksReceivedDay);
        field("thanksReceived", player.thanksReceived);
        field("coin", player.coin);
        field("freeVc", player.freeVc);
        field("paidVc", player.paidVc);
        field("friendPoint", player.friendPoint);
        field("material", player.material);
        field("lv", player.lv);
        field("xp", player.xp);
        field("avatarKivId", player.avatarKivId);
        field("staminaValue", player.staminaValue);
        field("staminaMax", player.staminaMax);
        field("staminaUpdatedAt", player.staminaUpdatedAt);
        field("boxCapacity", player.boxCapacity);
        field("deckCapacity", player.deckCapacity);
        field("units", player.units);
        field("decks", player.decks);
        field("currentDeck", player.currentDeck);
        field("presents", player.presents);
        field("missions", player.missions);
        field("clearedStageIds", player.clearedStageIds);
        field("pendingStageId", player.pendingStageId);
        field("pendingBattleId", player.pendingBattleId);
        field("lastBattle", player.lastBattle);
        field("resultedBattle", player.resultedBattle);
        field("mvpBattleIds", player.mvpBattleIds);
        // Both raid reward tables count from raidClears, and the two sets after it hold the clear
        // counts already paid, stored as ascending arrays such as [1, 3]. Without their lines
        // here, milestones could be collected again after a load.
        field("raidClears", player.raidClears);
        field("raidRewardsReceived", player.raidRewardsReceived);
        field("guildRaidRewardsReceived", player.guildRaidRewardsReceived);
        field("teamId", player.teamId);
        field("appliedTeamIds", player.appliedTeamIds);
        field("scoutingTeamIds", player.scoutingTeamIds);
        field("teamScale", player.teamScale);
        field("atmosphere1", player.atmosphere1);
        field("atmosphere2", player.atmosphere2);
        field("playTime", player.playTime);
        field("wantsScout", player.wantsScout);
        field("notificationSwitches", player.notificationSwitches);
        field("sleepStart", player.sleepStart);
        field("sleepEnd", player.sleepEnd);
    }
};

// A record type used as a field or an item needs a list of its own; without one no encode overload
// fits and the code that stores it does not compile.
template <>
struct RecordFields<GuildRecord::Crystal> {
    template <class Crystal, class Field>
    static void each(Crystal& crystal, Field&& field) {
        field("lv", crystal.lv);
        field("mat", crystal.mat);
    }
};

// secondsAgo goes in and out unchanged; nothing here adjusts it for the time between writing and
// reading.
template <>
struct RecordFields<GuildRecord::ChatLine> {
    template <class Line, class Field>
    static void each(Line& line, Field&& field) {
        field("userId", line.userId);
        field("body", line.body);
        field("secondsAgo", line.secondsAgo);
        field("roomId", line.roomId);
        field("stageId", line.stageId);
    }
};

template <>
struct RecordFields<GuildRecord> {
    template <class Guild, class Field>
    static void each(Guild& guild, Field&& field) {
        field("teamId", guild.teamId);
        field("name", guild.name);
        field("introduction", guild.introduction);
        field("introductionUpdatedAt", guild.introductionUpdatedAt);
        field("createdAt", guild.createdAt);
        field("acceptPolicy", guild.acceptPolicy);
        field("minLevel", guild.minLevel);
        field("atmosphere1", guild.atmosphere1);
        field("atmosphere2", guild.atmosphere2);
        field("playTime", guild.playTime);
        field("forBeginner", guild.forBeginner);
        field("leaderHostsBattle", guild.leaderHostsBattle);
        field("leaderUserId", guild.leaderUserId);
        // Stored in iteration order. RaidBoard's seeding takes the first suitable member, so it
        // meets the members in the same order after a load.
        field("memberIds", guild.memberIds);
        field("applicantIds", guild.applicantIds);
        field("scoutedUserIds", guild.scoutedUserIds);
        field("lv", guild.lv);
        field("mat", guild.mat);
        field("score", guild.score);
        field("tower", guild.tower);
        field("seededChat", guild.seededChat);
    }
};

// The list has no number for the room itself, so the text alone does not tell which room it
// describes; whoever stores it has to keep the two together.
template <>
struct RecordFields<RoomRecord> {
    template <class Room, class Field>
    static void each(Room& room, Field&& field) {
        field("stageId", room.stageId);
        field("creatorUserId", room.creatorUserId);
        field("admittedUserIds", room.admittedUserIds);
        field("raidBattleId", room.raidBattleId);
        field("raidTeamId", room.raidTeamId);
        field("battleId", room.battleId);
    }
};

// Without its line here, nextUserId would start from its default at each load, while the stored
// players keep their userId values.
template <>
struct RecordFields<WorldCounters> {
    template <class Counters, class Field>
    static void each(Counters& counters, Field&& field) {
        field("nextUserId", counters.nextUserId);
        field("nextTeamId", counters.nextTeamId);
        field("nextPresentTime", counters.nextPresentTime);
        field("returningUserId", counters.returningUserId);
        field("seekerUserId", counters.seekerUserId);
        field("random", counters.random);
    }
};

}  // namespace sandbox
