/*
 * Answers the requests through which guild leaders look for members and players deal with the
 * offers they get. An offer is kept on both sides, as the player's id in the guild's
 * scoutedUserIds and the guild's id in the player's scoutingTeamIds: sending one writes both sets
 * and denying one erases from both. The search reads the guild's side to mark players already
 * asked, while the list, the count and acceptance read the player's side. Handlers that can refuse
 * return their status before changing a record, so a refusal leaves the world as it was.
 */
#include "sandbox/PlayerEndpoints.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kRefused = -1;
// The same number as kRefused; only the path that was called tells the two meanings apart.
constexpr int kLeaderMustHandOver = -1;
constexpr int kGuildFull = -6;
// 604800 seconds. findUsers compares with a strict less-than, so a player registered exactly that
// long ago already counts among the ordinary users.
constexpr long long kNewUserSeconds = 7 * 24 * 3600;

// Null stands both for a guild that is not found and for a player who is a member but not its
// leader; callers treat the two alike.
GuildRecord* ledGuild(EndpointCall& call) {
    GuildRecord* guild = call.world.findGuild(call.player->teamId);
    return guild != nullptr && guild->leaderUserId == call.player->userId ? guild : nullptr;
}

// A zero in the request leaves that criterion open. A team_scale of 2 with zeros elsewhere finds
// everyone whose teamScale is 2, while a player whose own value is 0 matches only an open
// criterion.
bool matches(const engine::Dictionary* request, const PlayerRecord& player) {
    const int scale = request->intValue("team_scale");
    const int atmosphere1 = request->intValue("atmosphere1");
    const int atmosphere2 = request->intValue("atmosphere2");
    const int playTime = request->intValue("play_time");
    return (scale == 0 || player.teamScale == scale) && (atmosphere1 == 0 || player.atmosphere1 == atmosphere1) &&
           (atmosphere2 == 0 || player.atmosphere2 == atmosphere2) && (playTime == 0 || player.playTime == playTime);
}

engine::Dictionary* findUsers(EndpointCall& call) {
    AnswerWriter writer(call.world, call.now);
    const GuildRecord* guild = call.world.findGuild(call.player->teamId);
    engine::Array* users = Values::array();
    engine::Array* newUsers = Values::array();
    for (PlayerRecord* other : call.world.players()) {
        // Leaves out the caller, members of any guild and players who never registered a scout
        // profile, since only registProfile here sets wantsScout.
        if (other == call.player || other->teamId != 0 || !other->wantsScout || !matches(call.request, *other)) continue;
        engine::Dictionary* entry = writer.publicPlayer(*other);
        // Relative to the caller's own guild, whether or not the caller leads it; without a guild
        // everyone shows as not scouted.
        const bool scouted = guild != nullptr && guild->scoutedUserIds.count(other->userId) > 0;
        entry->set(Values::number(scouted ? 1 : 0), "scouted");
        (call.now - other->registeredAt < kNewUserSeconds ? newUsers : users)->add(entry);
    }
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(users, "users");
    answer->set(newUsers, "new_users");
    return answer;
}

engine::Dictionary* registProfile(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    // Checked before the first write, so a leader's stored profile stays untouched. A leader
    // without other members is refused too, unlike in acceptScout.
    if (ledGuild(call) != nullptr) return EndpointSupport::status(kLeaderMustHandOver);
    player.teamScale = EndpointSupport::integer(call.request, "team_scale");
    player.atmosphere1 = EndpointSupport::integer(call.request, "atmosphere1");
    player.atmosphere2 = EndpointSupport::integer(call.request, "atmosphere2");
    player.playTime = EndpointSupport::integer(call.request, "play_time");
    player.wantsScout = true;
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::number(player.teamScale), "team_scale");
    answer->set(Values::number(player.atmosphere1), "atmosphere1");
    answer->set(Values::number(player.atmosphere2), "atmosphere2");
    answer->set(Values::number(player.playTime), "play_time");
    return answer;
}

engine::Dictionary* scout(EndpointCall& call) {
    GuildRecord* guild = ledGuild(call);
    // -6 tells the client that the guild is full, so a player who leads none is refused apart.
    if (guild == nullptr) return EndpointSupport::status(kRefused);
    if (guild->isFull()) return EndpointSupport::status(kGuildFull);
    // A player of another guild may be offered a place too (as the fellows of a battle are); the
    // offer waits until that player is free to accept it.
    PlayerRecord* target = call.world.findPlayer(EndpointSupport::integer(call.request, "target_id"));
    // Comparing guilds also stops leaders from scouting themselves.
    if (target == nullptr || target->teamId == guild->teamId) return EndpointSupport::status(kRefused);
    // Both are sets, so repeating an offer adds nothing and still answers 1.
    guild->scoutedUserIds.insert(target->userId);
    target->scoutingTeamIds.insert(guild->teamId);
    return EndpointSupport::status(1);
}

engine::Dictionary* acceptScout(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const int teamId = EndpointSupport::integer(call.request, "team_id");
    GuildRecord* guild = call.world.findGuild(teamId);
    // Only an offer the player holds can be accepted; a member of another guild moves as on
    // joining, a leader with members must hand the guild over first.
    if (guild == nullptr || player.scoutingTeamIds.count(teamId) == 0 || player.teamId == teamId ||
        call.world.leadsOthers(player) || guild->isFull()) {
        return EndpointSupport::status(kRefused);
    }
    // The answer is written after this call, so that it describes the guild as joining leaves it.
    call.world.joinGuild(player, *guild);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(AnswerWriter(call.world, call.now).team(*guild), "team");
    return answer;
}

engine::Dictionary* denyScout(EndpointCall& call) {
    const int teamId = EndpointSupport::integer(call.request, "team_id");
    // The erase doubles as the check: removing nothing means the player held no such offer.
    if (call.player->scoutingTeamIds.erase(teamId) == 0) return EndpointSupport::status(kRefused);
    // The guild may no longer be found, and the denial still succeeds. When it is found, its side
    // must be erased too, or findUsers would go on marking the player as scouted.
    if (GuildRecord* guild = call.world.findGuild(teamId)) guild->scoutedUserIds.erase(call.player->userId);
    return EndpointSupport::status(1);
}

engine::Dictionary* scoutList(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(AnswerWriter(call.world, call.now).teams(call.player->scoutingTeamIds), "teams");
    return answer;
}

// Counts the ids held, without looking up their guilds.
engine::Dictionary* scoutCount(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::number(static_cast<double>(call.player->scoutingTeamIds.size())), "number_of_scout");
    return answer;
}

engine::Dictionary* summary(EndpointCall& call) {
    AnswerWriter writer(call.world, call.now);
    engine::Array* users = Values::array();
    for (int userId : EndpointSupport::numbers(call.request, "user_ids")) {
        // Unknown ids are skipped, so the answer can hold fewer players than were asked for.
        if (const PlayerRecord* player = call.world.findPlayer(userId)) users->add(writer.publicPlayer(*player));
    }
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(users, "users");
    return answer;
}

}  // namespace

// Handlers use call.player without a null check, so a path added here must be one whose calls come
// with a player.
void PlayerEndpoints::addTo(EndpointTable& table) {
    table.add("/user/find", Signing::AccountAndSession, findUsers);
    table.add("/user/regist_profile", Signing::AccountAndSession, registProfile);
    table.add("/user/scout", Signing::AccountAndSession, scout);
    table.add("/user/scout/accept", Signing::AccountAndSession, acceptScout);
    table.add("/user/scout/deny", Signing::AccountAndSession, denyScout);
    table.add("/user/scout/list", Signing::AccountAndSession, scoutList);
    table.add("/user/scout/number_of", Signing::AccountAndSession, scoutCount);
    table.add("/user/summary", Signing::AccountAndSession, summary);
}

}  // namespace sandbox
