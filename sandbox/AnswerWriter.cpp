/*
 * Turns player and guild records into engine dictionaries and arrays, reading the records without
 * changing them. The add methods write into a dictionary the caller supplies, while the others
 * build a new container and return it, so small shapes nest inside larger ones. The full user is
 * assembled from the user fields, the unit box, the decks and the unreceived presents. A guild is
 * assembled from its members, who carry their current deck, and from its tower. Lookups that cross
 * records, such as a member id to a player or a mission to its stage, go through world_, and what
 * is not found is left out.
 */
#include "sandbox/AnswerWriter.h"

#include <algorithm>
#include <map>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/GuildRanking.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// Entry i names player.decks[i], and the first deck carries no number, so decks[1] goes out as
// "deck2". The array is sized by kDeckCount: if that constant grows, names must be added here too,
// or the new entries would be null pointers used as keys.
const char* const kDeckKeys[PlayerRecord::kDeckCount] = {"deck", "deck2", "deck3", "deck4", "deck5", "deck6"};
// The cost is the same for each level, so a level follows from one division and no table is
// needed.
constexpr int kXpPerUnitLevel = 100;
constexpr int kMaxUnitLevel = 99;

}  // namespace

// Level 1 covers 0 to 99 xp, 250 xp gives 1 + 2 = 3, and 9800 xp gives 1 + 98 = 99, where the
// level stops rising. A negative xp counts as 0, so the result stays within 1 and kMaxUnitLevel.
int AnswerWriter::unitLevel(int xp) { return std::min(kMaxUnitLevel, 1 + std::max(0, xp) / kXpPerUnitLevel); }

// Existing keys in the dictionary that are not named here are not touched by this code, so callers
// can combine these fields with others. Times are cast to double, which holds whole numbers
// exactly up to 2^53. The power is derived from the level by power() and is not stored in the
// record.
void AnswerWriter::addUserFields(engine::Dictionary* into, const PlayerRecord& player) const {
    Values::fill(into, {{"user_id", Values::number(player.userId)},
                        {"name", Values::text(player.name)},
                        {"coin", Values::number(player.coin)},
                        {"vc", Values::number(player.vc())},
                        {"lv", Values::number(player.lv)},
                        {"xp", Values::number(player.xp)},
                        {"power", Values::number(power(player))},
                        {"comment", Values::text(player.comment)},
                        {"friend_point", Values::number(player.friendPoint)},
                        {"material", Values::number(player.material)},
                        {"avatar_kiv_id", Values::number(player.avatarKivId)},
                        {"last_stamina", Values::number(player.staminaValue)},
                        {"stamina_max", Values::number(player.staminaMax)},
                        {"stamina_last_updated_at", Values::number(static_cast<double>(player.staminaUpdatedAt))},
                        {"last_play_at", Values::number(static_cast<double>(player.lastPlayAt))},
                        {"box_capacity", Values::number(player.boxCapacity)},
                        {"deck_capacity", Values::number(player.deckCapacity)},
                        {"team_scale", Values::number(player.teamScale)},
                        {"atmosphere1", Values::number(player.atmosphere1)},
                        {"atmosphere2", Values::number(player.atmosphere2)},
                        {"play_time", Values::number(player.playTime)},
                        {"current_deck", Values::number(player.currentDeck)},
                        {"cleared_stage_ids", Values::numbers(std::vector<int>(player.clearedStageIds.begin(),
                                                                                player.clearedStageIds.end()))}});
}

// Both addUserFields and addDecks write "current_deck"; they read the same field, so the order of
// the two calls does not affect the value. Only presents not yet received are included, because
// coupons is called with false.
void AnswerWriter::addFullUser(engine::Dictionary* into, const PlayerRecord& player) const {
    addUserFields(into, player);
    into->set(units(player), "kivs");
    addDecks(into, player);
    into->set(coupons(player, false), "coupons");
}

engine::Dictionary* AnswerWriter::fullUser(const PlayerRecord& player) const {
    engine::Dictionary* user = Values::dictionary();
    addFullUser(user, player);
    return user;
}

// The order of player.units has to be kept: decks refer to units by their position in that list,
// not by unit id, so sorting or filtering here would make the deck lists point at other units.
engine::Array* AnswerWriter::units(const PlayerRecord& player) const {
    engine::Array* result = Values::array();
    for (const UnitRecord& owned : player.units) result->add(unit(owned));
    return result;
}

// Sends the raw xp and no level, unlike deckUnits, which sends the level worked out by unitLevel
// and leaves the xp out.
engine::Dictionary* AnswerWriter::unit(const UnitRecord& unit) {
    return Values::fill(Values::dictionary(), {{"id", Values::number(unit.id)},
                                               {"xp", Values::number(unit.xp)},
                                               {"skill_lv", Values::number(unit.skillLv)},
                                               {"action_xp", Values::number(unit.actionXp)},
                                               {"character_id", Values::number(unit.characterId)}});
}

// Sends the stored positions unchanged, including any that lie outside the unit list; deckUnits is
// the method that filters those. The "current_deck" number counts from 1, so 1 means the list
// under "deck" and 2 the one under "deck2".
void AnswerWriter::addDecks(engine::Dictionary* into, const PlayerRecord& player) const {
    into->set(Values::number(player.currentDeck), "current_deck");
    for (int i = 0; i < PlayerRecord::kDeckCount; ++i) {
        into->set(Values::numbers(std::vector<int>(player.decks[i].begin(), player.decks[i].end())), kDeckKeys[i]);
    }
}

// The flag picks one half of the box: false gives the presents still waiting, true those already
// received. With no match the result is an empty array, not null.
engine::Array* AnswerWriter::coupons(const PlayerRecord& player, bool received) const {
    engine::Array* result = Values::array();
    // Newest first, as the game server sends them; a box keeps them in the order they came.
    for (auto it = player.presents.rbegin(); it != player.presents.rend(); ++it) {
        const PresentRecord& present = *it;
        // The received state is the only filter. The expiry time takes no part in the choice and
        // is passed on as data.
        if (present.received != received) continue;
        result->add(Values::fill(Values::dictionary(),
                                 {{"user_id", Values::number(player.userId)},
                                  {"created_at", Values::number(static_cast<double>(present.createdAt))},
                                  {"expired_at", Values::number(static_cast<double>(present.expiredAt))},
                                  {"title", Values::text(present.title)},
                                  {"body", Values::text(present.body)},
                                  {"coin", Values::number(present.coin)},
                                  {"vc", Values::number(present.vc)},
                                  {"friend_point", Values::number(present.friendPoint)},
                                  {"kiv_ids", Values::numbers(present.unitIds)}}));
    }
    return result;
}

// Groups the missions by their kind and returns one array per kind, keyed by that kind. Missions
// keep their stored order inside a group, and a kind without missions has no key at all.
engine::Dictionary* AnswerWriter::missions(const PlayerRecord& player) const {
    std::map<std::string, engine::Array*> byKind;
    for (const MissionRecord& mission : player.missions) {
        // The reference is essential: operator[] adds a null pointer for a new kind, and the
        // assignment below must reach the map's own slot. With a plain copy the map would keep the
        // null and the array would be lost.
        engine::Array*& list = byKind[mission.kind];
        if (list == nullptr) list = Values::array();
        // "can_challenge" is derived from the status, true for kInProgress and false for any other
        // value, so the two cannot disagree.
        engine::Dictionary* entry = Values::fill(Values::dictionary(),
                                                 {{"id", Values::number(mission.id)},
                                                  {"description", Values::text(mission.description)},
                                                  {"threshold", Values::number(mission.threshold)},
                                                  {"user_progress", Values::number(mission.progress)},
                                                  {"status", Values::number(mission.status)},
                                                  {"can_challenge", Values::boolean(mission.status ==
                                                                                    MissionRecord::kInProgress)},
                                                  {"vc", Values::number(mission.vc)},
                                                  {"coin", Values::number(mission.coin)},
                                                  {"material", Values::number(mission.material)},
                                                  {"kiv_ids", Values::numbers(mission.unitIds)}});
        // A mission whose stage id is not on the map simply goes out without a "stage" entry. The
        // area is used without a check of its own, which relies on both lookups agreeing: a stage
        // is stored inside an area, so a stage that is found must have one.
        if (const AdventureMap::Stage* stage = world_.map().findStage(mission.stageId)) {
            const AdventureMap::Area* area = world_.map().findAreaOfStage(mission.stageId);
            entry->set(Values::fill(Values::dictionary(), {{"id", Values::number(stage->id)},
                                                           {"name", Values::text(stage->name)},
                                                           {"area_name", Values::text(area->name)},
                                                           {"stamina", Values::number(stage->stamina)},
                                                           {"wave_num", Values::number(stage->waveNum)}}),
                       "stage");
        }
        list->add(entry);
    }
    engine::Dictionary* result = Values::dictionary();
    for (const auto& [kind, list] : byKind) result->set(list, kind);
    return result;
}

// Resolves the positions of the current deck into full unit entries, for views whose reader does
// not get the owner's unit box.
engine::Array* AnswerWriter::deckUnits(const PlayerRecord& player) const {
    engine::Array* result = Values::array();
    // The stored deck number counts from 1 and the array from 0, so 3 selects decks[2]. The clamp
    // keeps the index valid: 0 or a negative number falls back to the first deck, and a number
    // that is too high to the last one.
    const int deckIndex = std::clamp(player.currentDeck - 1, 0, PlayerRecord::kDeckCount - 1);
    for (int position : player.decks[deckIndex]) {
        // Positions outside the unit list, negative ones included, are skipped without leaving a
        // gap. A deck of {4, -1, 0} with five units gives two entries, so an entry's index is not
        // its slot in the deck.
        if (position < 0 || position >= static_cast<int>(player.units.size())) continue;
        const UnitRecord& unit = player.units[position];
        result->add(Values::fill(Values::dictionary(), {{"id", Values::number(unit.id)},
                                                        {"lv", Values::number(unitLevel(unit.xp))},
                                                        {"skill_lv", Values::number(unit.skillLv)},
                                                        {"action_xp", Values::number(unit.actionXp)},
                                                        {"character_id", Values::number(unit.characterId)}}));
    }
    return result;
}

// Depends on the level alone: level 12 gives 1200, and players of equal level tie. Member ranks in
// addTeam compare this same value, so a new formula also changes their order.
int AnswerWriter::power(const PlayerRecord& player) { return 100 * player.lv; }

// The role and rank are passed in because they depend on the guild as a whole, which a single
// player record cannot tell. "created_at" is the time the player registered, not the time of
// joining the guild, and "battle_info" is an empty dictionary.
engine::Dictionary* AnswerWriter::member(const PlayerRecord& player, int role, int displayRank) const {
    return Values::fill(Values::dictionary(), {{"user_id", Values::number(player.userId)},
                                               {"role", Values::number(role)},
                                               {"lv", Values::number(player.lv)},
                                               {"display_rank", Values::number(displayRank)},
                                               {"power", Values::number(power(player))},
                                               {"last_play_at", Values::number(static_cast<double>(player.lastPlayAt))},
                                               {"created_at", Values::number(static_cast<double>(player.registeredAt))},
                                               {"name", Values::text(player.name)},
                                               {"battle_info", Values::dictionary()},
                                               {"deck_kivs", deckUnits(player)}});
}

// Makes one entry per element in the guild's tower, keyed by the element, and wraps them all under
// "hp". The material bounds, the top-level flag and the effect are worked out by the crystal's own
// methods, so the rules for levels stay there.
engine::Dictionary* AnswerWriter::buildings(const GuildRecord& guild) const {
    engine::Dictionary* tower = Values::dictionary();
    for (const auto& [element, crystal] : guild.tower) {
        tower->set(Values::fill(Values::dictionary(), {{"lv", Values::number(crystal.lv)},
                                                       {"mat", Values::number(crystal.mat)},
                                                       {"prev_mat", Values::number(crystal.previousMaterial())},
                                                       {"next_mat", Values::number(crystal.nextMaterial())},
                                                       {"is_max_lv", Values::boolean(crystal.isTop())},
                                                       {"effect", Values::number(crystal.effect())}}),
                   element);
    }
    return Values::fill(Values::dictionary(), {{"hp", tower}});
}

// Members are resolved to players first, because each rank needs the powers of all the others
// before a single entry can be written.
void AnswerWriter::addTeam(engine::Dictionary* into, const GuildRecord& guild) const {
    const PlayerRecord* leader = world_.findPlayer(guild.leaderUserId);
    std::vector<const PlayerRecord*> players;
    // Ids without a player are dropped, so the pointers collected here are non-null and can be
    // dereferenced freely below. "member_count" is taken from the id list instead.
    for (int userId : guild.memberIds) {
        if (const PlayerRecord* player = world_.findPlayer(userId)) players.push_back(player);
    }
    engine::Array* members = Values::array();
    for (const PlayerRecord* player : players) {
        // Counts the members with strictly greater power; a player never counts itself. Powers
        // 500, 300, 300 and 100 give the ranks 1, 2, 2 and 4, so the place after a tie is skipped.
        const auto stronger = std::count_if(players.begin(), players.end(),
                                            [&](const PlayerRecord* other) { return power(*other) > power(*player); });
        // Role 1 marks the leader and 2 everybody else, decided by comparing with leaderUserId.
        members->add(member(*player, player->userId == guild.leaderUserId ? 1 : 2, 1 + static_cast<int>(stronger)));
    }
    // This "display_rank" is the guild's place among guilds, computed anew on each call, and
    // differs from the members' key of the same name. The guild's "power" is 100 per member id, so
    // three ids give 300 whatever the members' levels are.
    Values::fill(into, {{"team_id", Values::number(guild.teamId)},
                        {"name", Values::text(guild.name)},
                        {"member_count", Values::number(static_cast<double>(guild.memberIds.size()))},
                        {"max_member_count", Values::number(GuildRecord::kMaxMembers)},
                        {"display_rank", Values::number(GuildRanking(world_).placeOf(guild.teamId))},
                        {"introduction_updated_at", Values::number(static_cast<double>(guild.introductionUpdatedAt))},
                        {"introduction", Values::text(guild.introduction)},
                        {"atmosphere1", Values::number(guild.atmosphere1)},
                        {"atmosphere2", Values::number(guild.atmosphere2)},
                        {"min_level", Values::number(guild.minLevel)},
                        {"play_time", Values::number(guild.playTime)},
                        {"power", Values::number(100 * static_cast<double>(guild.memberIds.size()))},
                        {"created_at", Values::number(static_cast<double>(guild.createdAt))},
                        {"accept_policy", Values::number(guild.acceptPolicy)},
                        {"for_beginner", Values::number(guild.forBeginner)},
                        {"lv", Values::number(guild.lv)},
                        {"mat", Values::number(guild.mat)},
                        {"score", Values::number(guild.score)},
                        {"members", members},
                        {"buildings", buildings(guild)}});
    // When the leader's id has no player, the key is left out rather than sent with an empty
    // entry.
    if (leader != nullptr) {
        into->set(Values::fill(Values::dictionary(), {{"id", Values::number(leader->userId)},
                                                      {"name", Values::text(leader->name)},
                                                      {"avatar_kiv_id", Values::number(leader->avatarKivId)}}),
                  "leader");
    }
}

engine::Dictionary* AnswerWriter::team(const GuildRecord& guild) const {
    engine::Dictionary* result = Values::dictionary();
    addTeam(result, guild);
    return result;
}

engine::Array* AnswerWriter::teams(const std::set<int>& teamIds) const {
    engine::Array* result = Values::array();
    for (int teamId : teamIds) {
        if (const GuildRecord* guild = world_.findGuild(teamId)) result->add(team(*guild));
    }
    return result;
}

// Carries the owner's id under both "user_id" and "id". Coins, stamina, presents and the unit box
// are not part of this view; a field meant for the owner alone belongs in addUserFields. A player
// whose guild is not found gets an empty "team_name", so the key is present either way.
engine::Dictionary* AnswerWriter::publicPlayer(const PlayerRecord& player) const {
    const GuildRecord* guild = world_.findGuild(player.teamId);
    return Values::fill(Values::dictionary(),
                        {{"user_id", Values::number(player.userId)},
                         {"id", Values::number(player.userId)},
                         {"name", Values::text(player.name)},
                         {"lv", Values::number(player.lv)},
                         {"comment", Values::text(player.comment)},
                         {"avatar_kiv_id", Values::number(player.avatarKivId)},
                         {"last_play_at", Values::number(static_cast<double>(player.lastPlayAt))},
                         {"power", Values::number(power(player))},
                         {"team_scale", Values::number(player.teamScale)},
                         {"atmosphere1", Values::number(player.atmosphere1)},
                         {"atmosphere2", Values::number(player.atmosphere2)},
                         {"play_time", Values::number(player.playTime)},
                         {"team_name", Values::text(guild != nullptr ? guild->name : "")},
                         {"deck_kivs", deckUnits(player)}});
}

}  // namespace sandbox
