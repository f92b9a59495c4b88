/*
 * Answers the game's requests about battles, party rooms, raids and the stage map, reading and
 * changing the player's record and the World. A battle spans two requests: battleEntry checks the
 * stage, takes the stamina and stores the pending stage and battle id on the player, and
 * battleResult later settles that pending battle, pays it out and clears it. The settled outcome
 * stays on the player as resultedBattle, against which battleMvp checks a vote. Clearing the last
 * stage of an area raises raidClears, and the raid handlers pay rewards from that count. addTo
 * ties the handlers to their paths.
 */
#include "sandbox/AdventureEndpoints.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/BattleLedger.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/ServerDirectory.h"
#include "sandbox/StandingBattles.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

// Negative statuses are read per path, so one number can carry two meanings: -5 is a full battle
// for battleEntry and an area that is over for joinRoom. A code has to be unique only among the
// answers of its own path.
constexpr int kRefused = -1;
constexpr int kNotEnoughStamina = -2;
constexpr int kBattleFull = -5;
constexpr int kBattleEnded = -7;
constexpr int kNoRoom = -3;
constexpr int kRoomAtBoss = -4;
constexpr int kRoomAreaOver = -5;
constexpr int kRoomBeyondMaxStamina = -6;
constexpr int kRaidId = 1;
constexpr int kRaidBossId = 12;
constexpr long long kRaidSeconds = 3600;
// A week of 604800 seconds; addRaidState rounds the time down to a multiple of it to find the
// current event.
constexpr long long kEventSeconds = 7 * 24 * 3600;
constexpr int kBeginnerThreshold = 10;
// Paid once per player and stage, when clearedStageIds first takes the stage id.
constexpr int kFirstClearCoin = 500;
constexpr int kMvpFriendPoints = 10;
constexpr int kFellowFriendPoints = 10;
// Caps the fellows written into a battle result. battleMvp looks in the whole outcome, so a vote
// for a fellow beyond these three still counts.
constexpr std::size_t kListedFellows = 3;

// One reward step of the raid. clearCount is both the number of clears needed and the key under
// which a claim is remembered, so rewards with the same clearCount are claimed together.
struct RaidReward {
    int clearCount;
    int type;  // 0 gold, 1 friend points, 2 rare stones, 3 guild material, 4 a unit
    int value;
};
// Two rewards share the clear count 1: the first raid clear earns 1000 gold and 50 friend points
// in one claim.
constexpr RaidReward kPersonalRewards[] = {{1, 0, 1000}, {1, 1, 50}, {3, 2, 5}, {5, 4, 13}};
constexpr RaidReward kGuildRewards[] = {{10, 3, 100}, {30, 2, 10}};

// The stage id must be on the map, as both lookups are used without a null check; battleEntry has
// tested it before calling.
engine::Dictionary* stageObject(const AdventureMap& map, int stageId) {
    const AdventureMap::Stage* stage = map.findStage(stageId);
    const AdventureMap::Area* area = map.findAreaOfStage(stageId);
    return Values::fill(Values::dictionary(), {{"id", Values::number(stage->id)},
                                               {"name", Values::text(stage->name)},
                                               {"area_name", Values::text(area->name)},
                                               {"area_id", Values::number(area->id)},
                                               {"stamina", Values::number(stage->stamina)},
                                               {"wave_num", Values::number(stage->waveNum)},
                                               {"difficulty", Values::number(stage->difficulty)},
                                               {"is_hard", Values::boolean(stage->hard)}});
}

// Keys the open battles by id, so that joinableBattles can look up a standing battle and strike it
// from the rest. Without a ledger the map is empty.
std::map<std::string, BattleLedger::OpenBattle> openBattles(const World& world) {
    std::map<std::string, BattleLedger::OpenBattle> open;
    if (const BattleLedger* ledger = world.battleLedger()) {
        for (BattleLedger::OpenBattle& battle : ledger->openBattles()) open[battle.battleId] = std::move(battle);
    }
    return open;
}

// Without a ledger every battle counts as Unknown, which entryRefusal lets through.
BattleLedger::Seats seatsOf(const World& world, const std::string& battleId) {
    const BattleLedger* ledger = world.battleLedger();
    return ledger != nullptr ? ledger->seatsOf(battleId) : BattleLedger::Seats::Unknown;
}

bool seated(const BattleLedger::OpenBattle& battle, int userId) {
    return std::find(battle.playerIds.begin(), battle.playerIds.end(), userId) != battle.playerIds.end();
}

// The refusal of an entry into the named battle: 0 when it may be entered.
int entryRefusal(const World& world, const std::string& battleId) {
    // An empty id means the player starts a new battle, so there are no seats to check.
    if (battleId.empty()) return 0;
    switch (seatsOf(world, battleId)) {
        case BattleLedger::Seats::Ended: return kBattleEnded;
        case BattleLedger::Seats::Full: return kBattleFull;
        // An Unknown battle may be entered: a standing battle that nobody has opened yet is in
        // this state, and joinableBattles lists it on the same ground.
        case BattleLedger::Seats::Unknown:
        case BattleLedger::Seats::Free: break;
    }
    return 0;
}

// Starts or joins a battle. The checks run before spendStamina, so a refused entry costs nothing,
// and the pending fields are written only once the stamina is paid. From then on battleResult
// works from those fields and not from its own request.
engine::Dictionary* battleEntry(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const int stageId = EndpointSupport::integer(call.request, "stage_id");
    const int deck = EndpointSupport::integer(call.request, "selected_deck");
    const AdventureMap::Stage* stage = call.world.map().findStage(stageId);
    if (stage == nullptr || deck < 1 || deck > PlayerRecord::kDeckCount) return EndpointSupport::status(kRefused);
    const std::string joined = call.request->stringValue("battle_id");
    if (const int refusal = entryRefusal(call.world, joined)) return EndpointSupport::status(refusal);
    const std::optional<StandingBattles::Battle> standing = StandingBattles::find(call.world, joined);
    // Helpers enter a standing battle free, everyone else pays the stage's price. Stage 8, for
    // example, costs 5 stamina, or 0 for a helper.
    const int cost = standing && standing->helper ? 0 : stage->stamina;
    if (!call.world.spendStamina(player, cost, call.now)) return EndpointSupport::status(kNotEnoughStamina);
    player.pendingStageId = stageId;
    // A new battle gets a fresh id and a joined one keeps the id from the request. settledOutcome
    // later compares this id with the last recorded battle.
    player.pendingBattleId = joined.empty() ? call.world.newUuid() : joined;
    player.currentDeck = deck;
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(stageObject(call.world.map(), stageId), "stage");
    answer->set(Values::text(call.servers.battleHost), "server");
    answer->set(Values::text(player.pendingBattleId), "battle_id");
    return answer;
}

// A fellow as the player sees it: a mate of the player's guild, or one that guild has scouted.
engine::Dictionary* fellow(const AnswerWriter& writer, const PlayerRecord& other, const GuildRecord* playersGuild) {
    engine::Dictionary* entry = writer.publicPlayer(other);
    // Mates are found through the guild's record and not by comparing the teamId of two players,
    // so two players without a guild are not taken for mates.
    const bool guildMate = playersGuild != nullptr && other.teamId == playersGuild->teamId;
    const bool scouted = playersGuild != nullptr && playersGuild->scoutedUserIds.count(other.userId) > 0;
    Values::fill(entry, {{"friend_point", Values::number(kFellowFriendPoints)},
                         {"friend_status", Values::number(guildMate ? 1 : 0)},
                         {"scouted", Values::number(scouted ? 1 : 0)},
                         {"profile", Values::fill(Values::dictionary(),
                                                  {{"team_scale", Values::number(other.teamScale)},
                                                   {"atmosphere1", Values::number(other.atmosphere1)},
                                                   {"atmosphere2", Values::number(other.atmosphere2)},
                                                   {"play_time", Values::number(other.playTime)}})}});
    return entry;
}

// Writes the xp rows from the level before the battle to one past the level after it, keyed by the
// level as text. Rising from 4 to 6 gives rows 4, 5, 6 and 7. The catalog's highest level cuts the
// range, so a player who was already there gets a single row.
engine::Dictionary* levelTable(const World& world, int fromLevel, int toLevel) {
    engine::Dictionary* table = Values::dictionary();
    for (int level = fromLevel; level <= std::min(toLevel + 1, world.catalog().maxPlayerLevel()); ++level) {
        table->set(Values::fill(Values::dictionary(), {{"xp", Values::number(world.catalog().xpForLevel(level))},
                                                       {"deck_capacity", Values::number(1)},
                                                       {"stamina_max", Values::number(1)},
                                                       {"vc", Values::number(0)}}),
                   std::to_string(level));
    }
    return table;
}

// How the player's pending battle ended: a battle still under way ends now, as a retire; an
// entry never fought, or one whose outcome the battle server has not written, earns nothing.
BattleOutcome settledOutcome(World& world, PlayerRecord& player) {
    // Retiring comes first, so that an outcome it records for this battle is already in lastBattle
    // when the ids are compared.
    world.retireBattleUnderWay(player.userId);
    if (player.lastBattle.battleId == player.pendingBattleId) return player.lastBattle;
    // lastBattle belongs to another battle here and must not be paid out for this one. Only the
    // ids are filled in; the other fields keep BattleOutcome's defaults.
    BattleOutcome unfought;
    unfought.battleId = player.pendingBattleId;
    unfought.stageId = player.pendingStageId;
    return unfought;
}

// The cleared battle's rewards go to the player; the answer's "obtained" and bonus.
struct Earned {
    // Only the drops that went into the box, so there can be fewer than the outcome's dropUnitIds.
    engine::Array* units;
    // Holds the first-clear coins under "coin", and stays empty for a repeated clear or a battle
    // not cleared.
    engine::Dictionary* bonus;
};

// Pays a cleared battle into the player's record and returns the part of it that the answer shows.
// An outcome that is not cleared leaves the player untouched and gives two empty containers. It
// must run once per battle, which battleResult ensures by dropping the pending stage afterwards.
Earned earn(EndpointCall& call, PlayerRecord& player, const BattleOutcome& outcome, const AdventureMap::Stage& stage) {
    Earned earned{Values::array(), Values::dictionary()};
    if (!outcome.cleared) return earned;
    // insert reports true only when the id was not in the set yet, so one step both records the
    // clear and tells whether it was the first.
    const bool firstClear = player.clearedStageIds.insert(stage.id).second;
    // A first clear worth 300 coins adds 800 here. The answer reports the 300 under "obtained" and
    // the 500 under "beginner_bonus_rewards".
    player.coin += outcome.coin + (firstClear ? kFirstClearCoin : 0);
    player.material += outcome.material;
    player.friendPoint += kFellowFriendPoints;
    call.world.addPlayerXp(player, outcome.xp, call.now);
    call.world.progressMissions(player, "stage", 1, stage.id);
    for (int unitId : outcome.dropUnitIds) {
        // A full box ends the loop, and the remaining drops are not granted. The size is read
        // again on each turn because the units added here count towards the capacity.
        if (static_cast<int>(player.units.size()) >= player.boxCapacity) break;
        call.world.addUnit(player, unitId);
        // Relies on addUnit having put the new unit at the end of the list.
        earned.units->add(AnswerWriter::unit(player.units.back()));
    }
    if (firstClear) earned.bonus->set(Values::number(kFirstClearCoin), "coin");
    return earned;
}

// Builds the raid announced after an area's last stage, with a new battle id of its own and an end
// 3600 seconds after the request.
engine::Dictionary* raidOf(EndpointCall& call) {
    return Values::fill(Values::dictionary(),
                        {{"raid_id", Values::number(kRaidId)},
                         {"name", Values::text("Stone Colossus")},
                         {"boss_id", Values::number(kRaidBossId)},
                         {"battle_id", Values::text(call.world.newUuid())},
                         {"expire_at", Values::number(static_cast<double>(call.now + kRaidSeconds))}});
}

// The result of the player's pending battle, from the outcome the battle server recorded.
engine::Dictionary* battleResult(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    // No stage has the id 0, and a settled battle leaves pendingStageId at 0, so asking for the
    // same result twice is refused instead of paid twice.
    const AdventureMap::Stage* stage = call.world.map().findStage(player.pendingStageId);
    if (stage == nullptr) return EndpointSupport::status(kRefused);
    // Found whenever the stage was, since both lookups search the same areas; that is why area is
    // used below without a null check.
    const AdventureMap::Area* area = call.world.map().findAreaOfStage(stage->id);
    const BattleOutcome outcome = settledOutcome(call.world, player);
    // Level and xp are read before earn changes them, because the answer shows the values from
    // both sides of the battle.
    const int beforeLevel = player.lv;
    const double beforeXp = player.xp;
    const Earned earned = earn(call, player, outcome, *stage);
    const bool cleared = outcome.cleared;
    AnswerWriter writer(call.world, call.now);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::text(outcome.battleId), "battle_id");
    answer->set(Values::fill(Values::dictionary(), {{"name", Values::text(area->name)},
                                                    {"is_special", Values::boolean(area->special)}}),
                "area");
    answer->set(Values::fill(Values::dictionary(), {{"name", Values::text(stage->name)},
                                                    {"is_hard", Values::boolean(stage->hard)}}),
                "stage");
    // The player already holds the rewards at this point, so the user, the available worlds and
    // the level rows show the state after the battle. A stage cleared just now can therefore open
    // a world in this very answer.
    answer->set(writer.fullUser(player), "user");
    answer->set(call.world.map().availableWorlds(player.clearedStageIds), "worlds");
    answer->set(levelTable(call.world, beforeLevel, player.lv), "level_master");
    Values::fill(answer, {{"before_level", Values::number(beforeLevel)},
                          {"after_level", Values::number(player.lv)},
                          {"before_xp", Values::number(beforeXp)},
                          {"after_xp", Values::number(player.xp)}});
    engine::Array* fellows = Values::array();
    const GuildRecord* playersGuild = call.world.findGuild(player.teamId);
    for (int userId : outcome.fellowUserIds) {
        const PlayerRecord* other = call.world.findPlayer(userId);
        // A fellow whose record is not found is skipped without using up one of the three places.
        if (other != nullptr && fellows->count() < kListedFellows) fellows->add(fellow(writer, *other, playersGuild));
    }
    answer->set(fellows, "fellows");
    // Repeats the amounts that earn paid, so the two have to change together. A battle not cleared
    // shows zeros, whatever amounts its outcome holds.
    answer->set(Values::fill(Values::dictionary(), {{"coin", Values::number(cleared ? outcome.coin : 0)},
                                                    {"xp", Values::number(cleared ? outcome.xp : 0)},
                                                    {"material", Values::number(cleared ? outcome.material : 0)},
                                                    {"friend_point", Values::number(cleared ? kFellowFriendPoints : 0)},
                                                    {"kivs", earned.units}}),
                "obtained");
    answer->set(earned.bonus, "beginner_bonus_rewards");
    // The last entry of an area with hard stages is a hard one: area 1 holds 1, 501, 2, 502, 3,
    // 503, so there only clearing 503 raises raidClears. Area 5 has no hard stages and ends with
    // stage 15.
    if (cleared && stage->id == area->stages.back().id) {
        ++player.raidClears;
        answer->set(raidOf(call), "raid");
    }
    answer->set(Values::boolean(false), "new_event_stage_exist");
    // Kept whole for battleMvp, which checks votes against this battle until the next result
    // replaces it.
    player.resultedBattle = outcome;
    player.pendingStageId = 0;
    player.pendingBattleId.clear();
    return answer;
}

// One vote per battle, for a fellow of the player's last resulted battle.
engine::Dictionary* battleMvp(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    const int fellowUserId = EndpointSupport::integer(call.request, "fellow_user_id");
    const std::string battleId = call.request->stringValue("battle_id");
    const std::vector<int>& fellows = player.resultedBattle.fellowUserIds;
    PlayerRecord* fellowPlayer = call.world.findPlayer(fellowUserId);
    // An empty id is turned away first, as it could otherwise equal the empty battleId of a player
    // who has no resulted battle.
    const bool inThatBattle = !battleId.empty() && battleId == player.resultedBattle.battleId &&
                              std::find(fellows.begin(), fellows.end(), fellowUserId) != fellows.end();
    // The insert stands last so that it is reached only by a valid vote; placed earlier, a refused
    // vote would use up the one this battle allows. It yields false when the player has already
    // voted in this battle.
    if (fellowPlayer == nullptr || !inThatBattle || !player.mvpBattleIds.insert(battleId).second) {
        return EndpointSupport::status(kRefused);
    }
    // The points go to the fellow voted for, not to the voter.
    fellowPlayer->friendPoint += kMvpFriendPoints;
    return EndpointSupport::status(1);
}

// A row of the joinable battles: the battle, its stage and its host as the first fellow.
engine::Dictionary* joinableRow(World& world, const std::string& battleId, const AdventureMap::Stage& stage,
                                const PlayerRecord& host, int wave, bool helper) {
    engine::Array* fellows = Values::array();
    fellows->add(Values::fill(Values::dictionary(), {{"user_id", Values::number(host.userId)},
                                                     {"name", Values::text(host.name)},
                                                     {"lv", Values::number(host.lv)},
                                                     {"icon", Values::number(host.avatarKivId)}}));
    // The stage has to come from the map, since its area is used without a null check. The stamina
    // is the stage's price in helper rows too, although battleEntry charges a helper nothing.
    return Values::fill(Values::dictionary(), {{"battle_id", Values::text(battleId)},
                                               {"stage_name", Values::text(stage.name)},
                                               {"area_name", Values::text(world.map().findAreaOfStage(stage.id)->name)},
                                               {"stamina", Values::number(stage.stamina)},
                                               {"stage_id", Values::number(stage.id)},
                                               {"is_hard", Values::boolean(stage.hard)},
                                               {"difficulty", Values::number(stage.difficulty)},
                                               {"wave_max", Values::number(stage.waveNum)},
                                               {"wave", Values::number(wave)},
                                               {"is_helper", Values::boolean(helper)},
                                               {"fellows", fellows}});
}

// The battles of other players the player can join: first the guilds' standing battles (those
// not opened yet among them), then the battles other players host with a seat free.
engine::Array* joinableBattles(EndpointCall& call) {
    World& world = call.world;
    const int userId = call.player->userId;
    // A working copy: the first loop strikes the standing battles from it, and the second lists
    // what is left.
    std::map<std::string, BattleLedger::OpenBattle> open = openBattles(world);
    engine::Array* battles = Values::array();
    for (const StandingBattles::Battle& standing : StandingBattles::all(world)) {
        const auto opened = open.find(standing.battleId);
        // A standing battle that is open can be joined unless the player already sits in it. One
        // that is not open is listed only while its seats are Unknown, that is, before anyone has
        // opened it; one that has Ended is dropped.
        const bool joinable = opened != open.end() ? !seated(opened->second, userId)
                                                   : seatsOf(world, standing.battleId) == BattleLedger::Seats::Unknown;
        const int wave = opened != open.end() ? opened->second.wave : 1;
        // Erased even when the row is skipped below, because the second loop could otherwise list
        // the same battle again under its host. The seat test and the wave are taken before this,
        // as erasing makes the iterator invalid.
        if (opened != open.end()) open.erase(opened);
        const PlayerRecord* leader = world.findPlayer(standing.leaderUserId);
        if (!joinable || leader == nullptr || leader->userId == userId) continue;
        battles->add(joinableRow(world, standing.battleId, *world.map().findStage(standing.stageId), *leader, wave,
                                 standing.helper));
    }
    for (const auto& [battleId, battle] : open) {
        const PlayerRecord* host = world.findPlayer(battle.hostUserId);
        const AdventureMap::Stage* stage = world.map().findStage(battle.stageId);
        if (host == nullptr || host->userId == userId || stage == nullptr || seated(battle, userId)) continue;
        battles->add(joinableRow(world, battleId, *stage, *host, battle.wave, false));
    }
    return battles;
}

// Counts by building the whole list, so the number follows the same rules as the rows
// battlesJoinable sends. The raid flag turns to 1 with the player's first raid clear.
engine::Dictionary* battlesCount(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::number(static_cast<double>(joinableBattles(call)->count())), "count");
    answer->set(Values::number(call.player->raidClears > 0 ? 1 : 0), "raid");
    return answer;
}

// The threshold is only passed on to the client; the list itself is not filtered by it.
engine::Dictionary* battlesJoinable(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(joinableBattles(call), "battles");
    answer->set(Values::number(kBeginnerThreshold), "beginner_mode_threshold");
    return answer;
}

// A team id of 0 or less is refused before it is compared, since it could otherwise match the
// teamId of a player who is in no guild.
engine::Dictionary* chatEntry(EndpointCall& call) {
    const int teamId = EndpointSupport::integer(call.request, "team_id");
    // Only a member reaches the chat of a guild.
    if (teamId <= 0 || teamId != call.player->teamId) return EndpointSupport::status(kRefused);
    engine::Dictionary* answer = EndpointSupport::status(1);
    answer->set(Values::text(call.servers.chatHost), "chat_server");
    return answer;
}

// Shared by createRoom and joinRoom. The room server is included whatever the status, so a player
// admitted with too little stamina still learns where the room is.
engine::Dictionary* roomAnswer(EndpointCall& call, int status) {
    engine::Dictionary* answer = EndpointSupport::status(status);
    answer->set(Values::text(call.servers.roomHost), "room_server");
    return answer;
}

// Opens a room on a stage the player can pay for at this moment. The stamina is only compared
// here, not spent; battleEntry takes it when the battle is entered.
engine::Dictionary* createRoom(EndpointCall& call) {
    const int stageId = EndpointSupport::integer(call.request, "stage_id");
    const AdventureMap::Stage* stage = call.world.map().findStage(stageId);
    if (stage == nullptr) return EndpointSupport::status(kRefused);
    if (call.world.stamina(*call.player, call.now) < stage->stamina) return EndpointSupport::status(kNotEnoughStamina);
    const int deck = EndpointSupport::integer(call.request, "current_deck");
    // A deck number out of range is ignored and the current deck stays, whereas battleEntry
    // refuses the whole request.
    if (deck >= 1 && deck <= PlayerRecord::kDeckCount) call.player->currentDeck = deck;
    engine::Dictionary* answer = roomAnswer(call, 1);
    answer->set(Values::number(call.world.createRoom(stageId, call.player->userId)), "room_id");
    return answer;
}

// Why the player may not join the room, or 0. A player short of stamina is admitted all the same
// (kNotEnoughStamina): the game refills and enters the room it was told about.
int roomJoinRefusal(EndpointCall& call, const RoomRecord* room) {
    // Has to come first, as the tests below read the room.
    if (room == nullptr) return kNoRoom;
    const BattleLedger* ledger = call.world.battleLedger();
    // Passed over when the room has no battle yet or there is no ledger to ask.
    if (!room->battleId.empty() && ledger != nullptr && ledger->atBossWave(room->battleId)) return kRoomAtBoss;
    const AdventureMap::Area* area = call.world.map().findAreaOfStage(room->stageId);
    // endsIn counts seconds from now, so a negative value marks an area that is over. Old Ruins
    // carries -3600, and a room on its stage 931 gives -5.
    if (area != nullptr && area->special && area->hasEnd && area->endsIn < 0) return kRoomAreaOver;
    const AdventureMap::Stage* stage = call.world.map().findStage(room->stageId);
    const int cost = stage != nullptr ? stage->stamina : 0;
    // Compares with the most stamina the player can hold, not with what is left, because a refill
    // cannot help here. For a stage of 10, a maximum of 8 gives -6, while a maximum of 20 with 3
    // left passes and joinRoom answers -2.
    if (call.player->staminaMax < cost) return kRoomBeyondMaxStamina;
    return 0;
}

// Admits the player first and looks at the stamina afterwards, so -2 from this path means the
// player is in the room but cannot pay for the stage yet. The refusals leave the room unchanged
// and carry no server address.
engine::Dictionary* joinRoom(EndpointCall& call) {
    const int roomId = EndpointSupport::integer(call.request, "room_id");
    const RoomRecord* room = call.world.findRoom(roomId);
    if (const int refusal = roomJoinRefusal(call, room)) return EndpointSupport::status(refusal);
    call.world.admitToRoom(roomId, call.player->userId);
    const AdventureMap::Stage* stage = call.world.map().findStage(room->stageId);
    const bool staminaShort = stage != nullptr && call.world.stamina(*call.player, call.now) < stage->stamina;
    return roomAnswer(call, staminaShort ? kNotEnoughStamina : 1);
}

// Finds stages by id, whichever world or mode they belong to. The status is added to the
// dictionary that dungeonForStages built, beside its "normal" and "special" lists.
engine::Dictionary* findByStages(EndpointCall& call) {
    const std::vector<int> stageIds = EndpointSupport::numbers(call.request, "stage_ids");
    engine::Dictionary* answer = call.world.map().dungeonForStages(stageIds, call.player->clearedStageIds, call.now);
    answer->set(Values::number(1), "status");
    return answer;
}

// Mode 2 selects the hard stages and any other value the normal ones. A world_id of 0 or less
// lists all worlds.
engine::Dictionary* normalAreas(EndpointCall& call) {
    const int worldId = EndpointSupport::integer(call.request, "world_id");
    const int mode = EndpointSupport::integer(call.request, "mode", 1);
    engine::Dictionary* answer =
        call.world.map().dungeonAnswer(worldId, mode == 2, false, call.player->clearedStageIds, call.now);
    answer->set(Values::number(1), "status");
    answer->set(Values::boolean(false), "new_event_stage_exist");
    return answer;
}

// World and mode are passed as 0 and false because dungeonAnswer ignores both for the special
// areas.
engine::Dictionary* specialAreas(EndpointCall& call) {
    engine::Dictionary* answer = call.world.map().dungeonAnswer(0, false, true, call.player->clearedStageIds, call.now);
    answer->set(Values::number(1), "status");
    answer->set(Values::boolean(true), "new_event_stage_exist");
    return answer;
}

// Each row is four numbers: clear count, type, value and state, where 2 means received and 0 not
// received. The claimed reward for three clears reads 3, 2, 5, 2. With a null player, as for the
// guild rewards, the state is 0 in all rows.
engine::Array* rewardRows(const RaidReward* begin, const RaidReward* end, const PlayerRecord* player) {
    engine::Array* rows = Values::array();
    for (const RaidReward* reward = begin; reward != end; ++reward) {
        const bool received = player != nullptr && player->raidRewardsReceived.count(reward->clearCount) > 0;
        rows->add(Values::numbers({reward->clearCount, reward->type, reward->value, received ? 2 : 0}));
    }
    return rows;
}

// Sums the clears of the guild's present members anew on each call, so the total moves when the
// member list changes. No guild gives 0, and members whose record is not found are skipped.
int guildRaidClears(World& world, const PlayerRecord& player) {
    const GuildRecord* guild = world.findGuild(player.teamId);
    if (guild == nullptr) return 0;
    int clears = 0;
    for (int userId : guild->memberIds) {
        if (const PlayerRecord* member = world.findPlayer(userId)) clears += member->raidClears;
    }
    return clears;
}

// Adds the event, the raid and both reward lists to an answer that already has its status.
// raidRewardsReceive calls it after marking the claims, so that its rows show them as received.
void addRaidState(EndpointCall& call, engine::Dictionary* answer) {
    const PlayerRecord& player = *call.player;
    // Rounds down to a whole week, so all requests within a week see the same event without any
    // stored state. At 1000000 the remainder is 395200, which gives a start of 604800, an end of
    // 1209600 and a last day for rewards that closes at 1296000.
    const long long eventStart = call.now - call.now % kEventSeconds;
    answer->set(Values::fill(Values::dictionary(),
                             {{"name", Values::text("Colossus Week")},
                              {"start_at", Values::number(static_cast<double>(eventStart))},
                              {"end_at", Values::number(static_cast<double>(eventStart + kEventSeconds))},
                              {"receive_end_at", Values::number(static_cast<double>(eventStart + kEventSeconds + 86400))}}),
                "event");
    engine::Array* raids = Values::array();
    raids->add(Values::fill(Values::dictionary(), {{"id", Values::number(kRaidId)},
                                                   {"name", Values::text("Stone Colossus")},
                                                   {"boss", Values::number(kRaidBossId)}}));
    answer->set(raids, "raids");
    answer->set(Values::array(), "battles");
    engine::Array* personal = Values::array();
    personal->add(Values::fill(Values::dictionary(),
                               {{"raid_id", Values::number(kRaidId)},
                                {"clear_count", Values::number(player.raidClears)},
                                {"rewards", rewardRows(std::begin(kPersonalRewards), std::end(kPersonalRewards), &player)}}));
    answer->set(personal, "personal_rewards");
    answer->set(rewardRows(std::begin(kGuildRewards), std::end(kGuildRewards), nullptr), "guild_rewards");
    answer->set(Values::number(guildRaidClears(call.world, player)), "guild_clear_count");
}

engine::Dictionary* raidAll(EndpointCall& call) {
    engine::Dictionary* answer = EndpointSupport::status(1);
    addRaidState(call, answer);
    return answer;
}

// Pays all personal rewards the player has reached and not claimed yet. With 3 clears and nothing
// claimed that is 1000 coins, 50 friend points and 5 stones; at 5 clears the next call adds only
// unit 13. A call with nothing due still answers 1, with zero amounts.
engine::Dictionary* raidRewardsReceive(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    int coin = 0;
    int friendPoints = 0;
    int stones = 0;
    int material = 0;
    std::vector<int> got;
    for (const RaidReward& reward : kPersonalRewards) {
        if (reward.clearCount > player.raidClears || player.raidRewardsReceived.count(reward.clearCount) > 0) continue;
        switch (reward.type) {
            case 0: coin += reward.value; break;
            case 1: friendPoints += reward.value; break;
            case 2: stones += reward.value; break;
            case 3: material += reward.value; break;
            default:
                // A unit is added at once, because its position in the player's list is needed for
                // "got"; the other rewards are summed and paid after the loops.
                call.world.addUnit(player, reward.value);
                got.push_back(static_cast<int>(player.units.size()) - 1);
                break;
        }
    }
    // Marking needs a second pass because the two rewards for the first clear share one key.
    // Marked inside the loop above, the gold would make the friend points look claimed and they
    // would be skipped.
    for (const RaidReward& reward : kPersonalRewards) {
        if (reward.clearCount <= player.raidClears) player.raidRewardsReceived.insert(reward.clearCount);
    }
    player.coin += coin;
    player.friendPoint += friendPoints;
    player.freeVc += stones;
    player.material += material;
    engine::Dictionary* answer = EndpointSupport::status(1);
    addRaidState(call, answer);
    // The numbers in "got" are positions in player.units, and "kivs" is written after the
    // additions so that it takes in the new units.
    answer->set(Values::fill(Values::dictionary(), {{"coin", Values::number(coin)},
                                                    {"friend_point", Values::number(friendPoints)},
                                                    {"vc", Values::number(stones)},
                                                    {"guild_material", Values::number(material)},
                                                    {"kivs", AnswerWriter(call.world, call.now).units(player)},
                                                    {"got", Values::numbers(got)}}),
                "received");
    return answer;
}

}  // namespace

// The handlers registered here use call.player without a null check, so a path added to this list
// needs a signing that gives the call a player.
void AdventureEndpoints::addTo(EndpointTable& table) {
    table.add("/battle/entry", Signing::AccountAndSession, battleEntry);
    table.add("/battle/result", Signing::AccountAndSession, battleResult);
    table.add("/battle/mvp", Signing::AccountAndSession, battleMvp);
    table.add("/battles/count", Signing::AccountAndSession, battlesCount);
    table.add("/battles/joinable/all", Signing::AccountAndSession, battlesJoinable);
    table.add("/chat/entry", Signing::AccountAndSession, chatEntry);
    table.add("/rooms/create", Signing::AccountAndSession, createRoom);
    table.add("/rooms/join", Signing::AccountAndSession, joinRoom);
    table.add("/battle/dungeons/find_by_stage_ids", Signing::AccountAndSession, findByStages);
    table.add("/battle/dungeons/normals", Signing::AccountAndSession, normalAreas);
    table.add("/battle/dungeons/specials", Signing::AccountAndSession, specialAreas);
    table.add("/raid/all", Signing::AccountAndSession, raidAll);
    table.add("/raid/rewards/receive", Signing::AccountAndSession, raidRewardsReceive);
}

}  // namespace sandbox
