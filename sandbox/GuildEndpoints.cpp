/*
 * Answers the guild paths by reading and changing the guild and player records of the world. An
 * application or a scouting is recorded on both sides, in the guild's set of users and in the
 * player's set of guilds, and the handlers that end one clear both. Leader-only handlers first
 * pass through a common lookup that yields the guild just to its leader. Checks come before
 * changes, so a refusal leaves the records as they were. Joining and leaving go through the world
 * rather than through direct edits of a player's teamId.
 */
#include "sandbox/GuildEndpoints.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/GuildRanking.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kAlreadyInGuild = -2;
// Shares -3 with kNotFound; the path asked tells which of the two is meant.
constexpr int kNoSuchUser = -3;
constexpr int kNotFound = -3;
constexpr int kGuildFull = -4;
constexpr int kNoRanking = -5;
constexpr int kNoRight = -6;
constexpr int kNotEnoughMaterial = -8;
constexpr int kWithdrawn = -12;
constexpr int kAlreadyLeft = -13;
constexpr int kAlreadyLeader = -106;
constexpr int kRefused = -1;
// A success like 1, but the player is not a member yet: the application waits for the leader.
constexpr int kApplied = 2;
constexpr std::size_t kMostNameCharacters = 8;
constexpr std::size_t kMostIntroductionCharacters = 40;

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. "é" is C3 A9:
// C3 masks to C0 and counts, A9 masks to 80 and does not, which makes one character. The cast
// keeps bytes above 7F from being read as negative numbers.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

// What a guild may be called and say of itself; a name it already has stands as it is.
bool acceptableTexts(const std::string& name, const std::string& introduction, const std::string& currentName = "") {
    // A guild with a name of ten characters can thus still change its introduction. An empty name
    // equals the default currentName, so the separate test for emptiness is what refuses it.
    const bool nameFits = name == currentName || characterCount(name) <= kMostNameCharacters;
    return !name.empty() && nameFits && characterCount(introduction) <= kMostIntroductionCharacters;
}

// The around-us list: this many positions on either side of the guild.
constexpr int kRowsAroundUs = 5;

// The guild the signing player leads, or null.
GuildRecord* ledGuild(EndpointCall& call) {
    // A plain member gets null as well, so callers can't tell "no guild" from "not the leader";
    // both end as kNoRight.
    GuildRecord* guild = call.world.findGuild(call.player->teamId);
    return guild != nullptr && guild->leaderUserId == call.player->userId ? guild : nullptr;
}

// The guild named by the request's "team_id" when the signing player leads it.
GuildRecord* ledGuildNamed(EndpointCall& call) {
    // The extra match refuses a request that names a guild other than the one the player leads
    // now, for instance after a change of guild.
    GuildRecord* guild = ledGuild(call);
    return guild != nullptr && guild->teamId == EndpointSupport::integer(call.request, "team_id") ? guild : nullptr;
}

engine::Dictionary* teamAnswer(EndpointCall& call, int status, const GuildRecord& guild) {
    engine::Dictionary* answer = EndpointSupport::status(status);
    // addTeam writes into the answer it is given, whereas team() yields a value of its own to be
    // set under a key.
    AnswerWriter(call.world, call.now).addTeam(answer, guild);
    return answer;
}

engine::Dictionary* rankingRow(EndpointCall& call, const GuildRanking::Entry& entry) {
    const GuildRecord& guild = *entry.guild;
    const PlayerRecord* leader = call.world.findPlayer(guild.leaderUserId);
    engine::Dictionary* row = Values::fill(Values::dictionary(),
                                           {{"team_id", Values::number(guild.teamId)},
                                            {"name", Values::text(guild.name)},
                                            {"member_count", Values::number(static_cast<double>(guild.memberIds.size()))},
                                            {"max_member_count", Values::number(GuildRecord::kMaxMembers)},
                                            {"score", Values::number(guild.score)},
                                            {"display_rank", Values::number(entry.place)},
                                            {"rank", Values::number(entry.position)}});
    // The row stays in the list without a "leader" when the leader's record can't be found.
    if (leader != nullptr) {
        row->set(Values::fill(Values::dictionary(), {{"id", Values::number(leader->userId)},
                                                     {"name", Values::text(leader->name)},
                                                     {"avatar_kiv_id", Values::number(leader->avatarKivId)}}),
                 "leader");
    }
    return row;
}

engine::Dictionary* rankingBetween(EndpointCall& call, const GuildRanking& ranking, int first, int last) {
    engine::Array* rows = Values::array();
    for (const GuildRanking::Entry& entry : ranking.between(first, last)) rows->add(rankingRow(call, entry));
    // A range without guilds is answered as a missing ranking, not as an empty list.
    if (rows->count() == 0) return EndpointSupport::status(kNoRanking);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(rows, "ranking");
    return answer;
}

engine::Dictionary* ranking(EndpointCall& call) {
    // A request without a range asks for places 1 to 50.
    return rankingBetween(call, GuildRanking(call.world), EndpointSupport::integer(call.request, "start_rank", 1),
                          EndpointSupport::integer(call.request, "end_rank", 50));
}

engine::Dictionary* rankingAroundUs(EndpointCall& call) {
    const GuildRanking ranking(call.world);
    const int position = ranking.positionOf(EndpointSupport::integer(call.request, "team_id"));
    // Position 0 means the guild is not in the ranking, so there is nothing to centre the list on.
    if (position == 0) return EndpointSupport::status(kNoRanking);
    // The lower end can fall below 1: position 3 asks for -2 to 8, and between has to cope with
    // that.
    return rankingBetween(call, ranking, position - kRowsAroundUs, position + kRowsAroundUs);
}

engine::Dictionary* acceptPolicy(EndpointCall& call) {
    GuildRecord* guild = ledGuildNamed(call);
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    const int policy = EndpointSupport::integer(call.request, "accept_policy");
    // Unlike create, which turns unknown values into joining at once, this refuses them.
    // Applications already waiting are not touched by a new policy.
    if (policy != GuildRecord::kJoinsAtOnce && policy != GuildRecord::kLeaderApproves) {
        return EndpointSupport::status(kRefused);
    }
    guild->acceptPolicy = policy;
    return EndpointSupport::status(1);
}

engine::Dictionary* apply(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    GuildRecord* guild = call.world.findGuild(EndpointSupport::integer(call.request, "team_id"));
    if (guild == nullptr) return EndpointSupport::status(kNotFound);
    // A member of another guild may apply, but not a player who leads a guild with others in it,
    // which would lose its leader.
    if (player.teamId == guild->teamId || call.world.leadsOthers(player)) {
        return EndpointSupport::status(kAlreadyInGuild);
    }
    if (guild->isFull()) return EndpointSupport::status(kGuildFull);
    // An applicant stays in the old guild until the leader accepts.
    if (guild->approvesApplicants()) {
        // Both sides are written together: the leader's list reads the guild's set, the player's
        // own list reads the other.
        guild->applicantIds.insert(player.userId);
        player.appliedTeamIds.insert(guild->teamId);
        return EndpointSupport::status(kApplied);
    }
    // Reached only for a guild that takes players at once and has room.
    call.world.joinGuild(player, *guild);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(AnswerWriter(call.world, call.now).team(*guild), "team");
    return answer;
}

engine::Array* publicPlayers(EndpointCall& call, const std::vector<int>& userIds) {
    AnswerWriter writer(call.world, call.now);
    engine::Array* users = Values::array();
    for (int userId : userIds) {
        // Ids without a player record are left out, so the list can be shorter than the ids given.
        if (const PlayerRecord* player = call.world.findPlayer(userId)) users->add(writer.publicPlayer(*player));
    }
    return users;
}

// Every member may read the guild's applications; only the leader answers them.
engine::Dictionary* applyUsers(EndpointCall& call) {
    GuildRecord* guild = call.world.findGuild(call.player->teamId);
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(publicPlayers(call, std::vector<int>(guild->applicantIds.begin(), guild->applicantIds.end())), "users");
    return answer;
}

GuildRecord* openGuildFor(EndpointCall& call) {
    // Takes the first guild that fits, in the world's order, and makes no further choice between
    // guilds.
    for (GuildRecord* guild : call.world.guilds()) {
        if (!guild->approvesApplicants() && !guild->isFull()) return guild;
    }
    return nullptr;
}

engine::Dictionary* assignToRecommended(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    // Stricter than apply: a member of any guild is turned away, and the answer names that guild.
    if (player.teamId != 0) {
        engine::Dictionary* answer = EndpointSupport::status(kAlreadyInGuild);
        answer->set(Values::number(player.teamId), "team_id");
        return answer;
    }
    GuildRecord* guild = openGuildFor(call);
    if (guild == nullptr) return EndpointSupport::status(kNotFound);
    call.world.joinGuild(player, *guild);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::text(guild->name), "name");
    answer->set(Values::number(guild->teamId), "team_id");
    return answer;
}

engine::Dictionary* assignToRequested(EndpointCall& call) {
    // The join or the application is done by apply, whose status stands. The guild's id and name
    // are added whenever the guild exists, so a filed application answers 2 along with both. For
    // an unknown guild the answer is apply's own.
    engine::Dictionary* answer = apply(call);
    GuildRecord* guild = call.world.findGuild(EndpointSupport::integer(call.request, "team_id"));
    if (guild != nullptr) {
        answer->set(Values::number(guild->teamId), "team_id");
        answer->set(Values::text(guild->name), "name");
    }
    return answer;
}

engine::Dictionary* cancelApply(EndpointCall& call) {
    const int teamId = EndpointSupport::integer(call.request, "team_id");
    // The player's side decides whether there is an application at all; erase returns 0 when there
    // was none.
    if (call.player->appliedTeamIds.erase(teamId) == 0) return EndpointSupport::status(kRefused);
    // The guild may no longer exist, and then the player's side is all there is to clear.
    if (GuildRecord* guild = call.world.findGuild(teamId)) guild->applicantIds.erase(call.player->userId);
    return EndpointSupport::status(1);
}

engine::Dictionary* withdrawScout(EndpointCall& call) {
    GuildRecord* guild = ledGuild(call);
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    PlayerRecord* target = call.world.findPlayer(EndpointSupport::integer(call.request, "target_user_id"));
    // Here the guild's side decides. The null test must stand first because the erase reads the
    // target's id, and a successful erase is already the first half of the change.
    if (target == nullptr || guild->scoutedUserIds.erase(target->userId) == 0) return EndpointSupport::status(kRefused);
    target->scoutingTeamIds.erase(guild->teamId);
    return EndpointSupport::status(1);
}

engine::Dictionary* create(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const std::string name = call.request->stringValue("name");
    if (!acceptableTexts(name, "")) return EndpointSupport::status(kRefused);
    // Leading any guild is enough for a refusal, even with no other members, while a plain member
    // gets through.
    if (ledGuild(call) != nullptr) return EndpointSupport::status(kAlreadyLeader);
    GuildRecord& guild = call.world.createGuild(player, name, call.now);
    // The game sends 0, which reads as joining at once.
    const bool approves = EndpointSupport::integer(call.request, "accept_policy") == GuildRecord::kLeaderApproves;
    // Any value other than kLeaderApproves becomes kJoinsAtOnce, so the stored policy is one of
    // the two that the other handlers know.
    guild.acceptPolicy = approves ? GuildRecord::kLeaderApproves : GuildRecord::kJoinsAtOnce;
    return teamAnswer(call, 1, guild);
}

// 1 newest first, 2 oldest first, 5 most members first, 6 fewest first; any other order keeps the
// guilds by id.
void sortFound(std::vector<GuildRecord*>& guilds, int order) {
    const auto members = [](const GuildRecord* guild) { return guild->memberIds.size(); };
    // The sort is stable, so guilds that compare equal keep their order by id. For guilds 1, 2 and
    // 3 with 4, 9 and 4 members, order 5 gives 2, 1, 3.
    const auto sortBy = [&guilds](auto before) { std::stable_sort(guilds.begin(), guilds.end(), before); };
    switch (order) {
        case 1: sortBy([](const GuildRecord* a, const GuildRecord* b) { return a->createdAt > b->createdAt; }); break;
        case 2: sortBy([](const GuildRecord* a, const GuildRecord* b) { return a->createdAt < b->createdAt; }); break;
        case 5: sortBy([&](const GuildRecord* a, const GuildRecord* b) { return members(a) > members(b); }); break;
        case 6: sortBy([&](const GuildRecord* a, const GuildRecord* b) { return members(a) < members(b); }); break;
        default: break;
    }
}

engine::Dictionary* find(EndpointCall& call) {
    const engine::Dictionary* request = call.request;
    const int minLevel = request->intValue("min_level");
    const int atmosphere1 = request->intValue("atmosphere1");
    const int atmosphere2 = request->intValue("atmosphere2");
    const int playTime = request->intValue("play_time");
    const bool forBeginner = request->intValue("for_beginner ") == 1;
    std::vector<GuildRecord*> guilds;
    for (GuildRecord* guild : call.world.guilds()) {
        // The player's own guild and full guilds are no use to someone looking for a place. Guilds
        // that approve applicants stay in, unlike in recommend.
        if (guild->teamId == call.player->teamId || guild->isFull()) continue;
        if (forBeginner && guild->forBeginner != 1) continue;
        // A filter of 0 means the player does not mind. The level is an upper bound, not an exact
        // match: a search with 20 keeps a guild asking for 10 and drops one asking for 30. The
        // filters below compare for equality.
        if (minLevel != 0 && guild->minLevel > minLevel) continue;
        if (atmosphere1 != 0 && guild->atmosphere1 != atmosphere1) continue;
        if (atmosphere2 != 0 && guild->atmosphere2 != atmosphere2) continue;
        if (playTime != 0 && guild->playTime != playTime) continue;
        guilds.push_back(guild);
    }
    sortFound(guilds, request->intValue("order_by"));
    AnswerWriter writer(call.world, call.now);
    engine::Array* teams = Values::array();
    for (GuildRecord* guild : guilds) teams->add(writer.team(*guild));
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(teams, "teams");
    return answer;
}

engine::Dictionary* invest(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    GuildRecord* guild = call.world.findGuild(player.teamId);
    const int amount = EndpointSupport::integer(call.request, "amount");
    const std::string element = call.request->stringValue("element");
    // The order of these tests matters. The guild must be known before its fields are read, and
    // the element must be counted before the subscript, which would otherwise add an empty entry
    // to the tower. A negative amount has to be refused too, as subtracting it would give the
    // player material.
    if (guild == nullptr || guild->teamId != EndpointSupport::integer(call.request, "team_id") ||
        call.request->stringValue("type") != "hp" || guild->tower.count(element) == 0 || amount <= 0 ||
        guild->tower[element].isTop()) {
        return EndpointSupport::status(kRefused);
    }
    if (player.material < amount) return EndpointSupport::status(kNotEnoughMaterial);
    // All checks are done by now, so payment, building and score move together: an amount of 300
    // takes 1000 material to 700 and raises the score by 300.
    player.material -= amount;
    guild->tower[element].invest(amount);
    guild->score += amount;
    engine::Dictionary* answer = EndpointSupport::status(1);
    engine::Dictionary* buildings = AnswerWriter(call.world, call.now).buildings(*guild);
    // Just the "hp" part of the buildings is answered, the only type accepted above.
    answer->set(buildings->getDictionary("hp"), "hp");
    return answer;
}

engine::Dictionary* kick(EndpointCall& call) {
    GuildRecord* guild = ledGuild(call);
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    PlayerRecord* target = call.world.findPlayer(EndpointSupport::integer(call.request, "kicked_user_id"));
    if (target == nullptr) return EndpointSupport::status(kNoSuchUser);
    // Someone who has left or moved to another guild in the meantime is told apart from an unknown
    // user.
    if (target->teamId != guild->teamId) return EndpointSupport::status(kAlreadyLeft);
    // A leader can't be kicked, not even by themselves; the way out is leave.
    if (target == call.player) return EndpointSupport::status(kNoRight);
    call.world.leaveGuild(*target);
    return EndpointSupport::status(1);
}

engine::Dictionary* leave(EndpointCall& call) {
    // Guards leaveGuild against a player without a guild. Leaders are not held back here.
    if (call.player->teamId == 0) return EndpointSupport::status(kRefused);
    call.world.leaveGuild(*call.player);
    return EndpointSupport::status(1);
}

engine::Dictionary* members(EndpointCall& call) {
    // Any player may ask about any guild; membership is not required.
    GuildRecord* guild = call.world.findGuild(EndpointSupport::integer(call.request, "team_id"));
    if (guild == nullptr) return EndpointSupport::status(kNotFound);
    return teamAnswer(call, 1, *guild);
}

engine::Dictionary* myApply(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    // Reads the player's side of the applications, the counterpart of applyUsers, which reads the
    // guild's side.
    answer->set(AnswerWriter(call.world, call.now).teams(call.player->appliedTeamIds), "teams");
    return answer;
}

engine::Dictionary* recommend(EndpointCall& call) {
    AnswerWriter writer(call.world, call.now);
    engine::Array* teams = Values::array();
    for (GuildRecord* guild : call.world.guilds()) {
        // The same test as in openGuildFor over the same order, so the first guild listed is the
        // one assignToRecommended would pick.
        if (!guild->approvesApplicants() && !guild->isFull()) teams->add(writer.team(*guild));
    }
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(teams, "teams");
    return answer;
}

engine::Dictionary* recruit(EndpointCall& call) {
    GuildRecord* guild = ledGuildNamed(call);
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    // All four values are overwritten together, so a request has to carry the unchanged ones as
    // well. They are what find compares its filters with.
    guild->minLevel = EndpointSupport::integer(call.request, "min_level");
    guild->atmosphere1 = EndpointSupport::integer(call.request, "atmosphere1");
    guild->atmosphere2 = EndpointSupport::integer(call.request, "atmosphere2");
    guild->playTime = EndpointSupport::integer(call.request, "play_time");
    return teamAnswer(call, 1, *guild);
}

engine::Dictionary* reply(EndpointCall& call) {
    GuildRecord* guild = ledGuild(call);
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    const int targetId = EndpointSupport::integer(call.request, "target_user_id");
    PlayerRecord* applicant = call.world.findPlayer(targetId);
    // An applicant who cancelled is no longer in the guild's set, and the leader is told so
    // instead of adding them.
    if (applicant == nullptr || guild->applicantIds.count(targetId) == 0) return EndpointSupport::status(kWithdrawn);
    // Any status other than 1 is a rejection, which neither a full guild nor the applicant's own
    // guild can block.
    const bool accept = EndpointSupport::integer(call.request, "status") == 1;
    if (accept && guild->isFull()) return EndpointSupport::status(kGuildFull);
    // The application waits while its applicant leads a guild of others.
    if (accept && call.world.leadsOthers(*applicant)) return EndpointSupport::status(kAlreadyInGuild);
    // The early returns above leave the application in place for a later answer. From here on it
    // is settled, accepted or not, and goes from both sides before the join.
    guild->applicantIds.erase(targetId);
    applicant->appliedTeamIds.erase(guild->teamId);
    if (accept) call.world.joinGuild(*applicant, *guild);
    engine::Dictionary* answer = EndpointSupport::status(1);
    // Reports what came of it: 1 only if the applicant is in this guild after the join, otherwise
    // 2.
    answer->set(Values::number(accept && applicant->teamId == guild->teamId ? 1 : 2), "reply_status");
    answer->set(Values::number(targetId), "target_user_id");
    return answer;
}

engine::Dictionary* scoutedUsers(EndpointCall& call) {
    GuildRecord* guild = ledGuild(call);
    // Unlike the applications, which every member may read, this list is for the leader alone.
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(publicPlayers(call, std::vector<int>(guild->scoutedUserIds.begin(), guild->scoutedUserIds.end())),
                "users");
    return answer;
}

engine::Dictionary* search(EndpointCall& call) {
    GuildRecord* guild = call.world.findGuild(EndpointSupport::integer(call.request, "team_id"));
    if (guild == nullptr) return EndpointSupport::status(kNotFound);
    return teamAnswer(call, 1, *guild);
}

engine::Dictionary* transfer(EndpointCall& call) {
    GuildRecord* guild = ledGuild(call);
    if (guild == nullptr) return EndpointSupport::status(kNoRight);
    const PlayerRecord* target = call.world.findPlayer(EndpointSupport::integer(call.request, "target_id"));
    // The new leader must already belong to the guild. Naming oneself passes and changes nothing.
    if (target == nullptr || target->teamId != guild->teamId) return EndpointSupport::status(kAlreadyLeft);
    // The former leader stays a member, but ledGuild stops yielding them the guild from the next
    // request on.
    guild->leaderUserId = target->userId;
    return EndpointSupport::status(1);
}

engine::Dictionary* update(EndpointCall& call) {
    GuildRecord* guild = ledGuildNamed(call);
    // The request's user has to be the signing player as well as the leader of the named guild.
    if (guild == nullptr || EndpointSupport::integer(call.request, "user_id") != call.player->userId) {
        return EndpointSupport::status(kNoRight);
    }
    const std::string name = call.request->stringValue("name");
    const std::string introduction = call.request->stringValue("introduction");
    // Both texts are judged before either is stored, so a bad introduction does not leave a new
    // name behind.
    if (!acceptableTexts(name, introduction, guild->name)) return EndpointSupport::status(kRefused);
    guild->name = name;
    guild->introduction = introduction;
    // Stamped on each accepted update, even if the introduction itself is the same.
    guild->introductionUpdatedAt = call.now;
    return teamAnswer(call, 1, *guild);
}

}  // namespace

// The handlers use call.player without a null check, so these paths rely on a signing that names a
// player.
void GuildEndpoints::addTo(EndpointTable& table) {
    table.add("/team/ranking", Signing::AccountAndSession, ranking);
    table.add("/team/ranking/around_us", Signing::AccountAndSession, rankingAroundUs);
    table.add("/team/accept_policy", Signing::AccountAndSession, acceptPolicy);
    table.add("/team/apply", Signing::AccountAndSession, apply);
    table.add("/team/apply_users", Signing::AccountAndSession, applyUsers);
    table.add("/assign/to/recommended", Signing::AccountAndSession, assignToRecommended);
    table.add("/assign/to/requested", Signing::AccountAndSession, assignToRequested);
    table.add("/team/cancel_apply", Signing::AccountAndSession, cancelApply);
    table.add("/team/scout/withdraw", Signing::AccountAndSession, withdrawScout);
    table.add("/team/create", Signing::AccountAndSession, create);
    table.add("/team/find", Signing::AccountAndSession, find);
    table.add("/team/invest", Signing::AccountAndSession, invest);
    table.add("/team/kick", Signing::AccountAndSession, kick);
    table.add("/team/leave", Signing::AccountAndSession, leave);
    table.add("/team/members", Signing::AccountAndSession, members);
    table.add("/team/my_apply", Signing::AccountAndSession, myApply);
    table.add("/team/recommend", Signing::AccountAndSession, recommend);
    table.add("/team/recruit", Signing::AccountAndSession, recruit);
    table.add("/team/reply", Signing::AccountAndSession, reply);
    table.add("/team/scouted_users", Signing::AccountAndSession, scoutedUsers);
    table.add("/team/search", Signing::AccountAndSession, search);
    // Shares its handler with "/team/members", so both paths give the same answer for a guild.
    table.add("/team/summary", Signing::AccountAndSession, members);
    table.add("/team/transfer", Signing::AccountAndSession, transfer);
    table.add("/team/update", Signing::AccountAndSession, update);
}

}  // namespace sandbox
