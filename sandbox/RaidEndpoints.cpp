/*
 * Answers the raid event's requests and gives other endpoints their raid details. Both paths end
 * in raidState, which builds the answer from the world's RaidBoard and the player's record; the
 * collecting path pays first, so the states it sends already show the payment. The reward tables
 * are fixed rows seen through a RewardTable, which joins them with a clear count and the player's
 * set of collected milestones. call.player must be set before a handler runs.
 */
#include "sandbox/RaidEndpoints.h"

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/AnswerWriter.h"
#include "sandbox/EndpointCall.h"
#include "sandbox/EndpointSupport.h"
#include "sandbox/EndpointTable.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/RaidBoard.h"
#include "sandbox/ServerDirectory.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr long long kEventSeconds = 7 * 24 * 3600;
constexpr long long kReceiveSeconds = 24 * 3600;
constexpr const char* kRaidName = "Stone Colossus";
// These states go out as the fourth number of each reward row, so a changed value changes the
// answer.
constexpr int kBelowMilestone = 0;
constexpr int kReached = 1;
constexpr int kReceived = 2;

struct RaidReward {
    int clearCount;
    int type;  // 0 gold, 1 friend points, 2 rare stones, 3 guild material, 4 a unit
    int value;
};
// Rows with the same clearCount form one milestone, since the received sets hold clear counts and
// not rows. A row added at a count the player has already collected therefore reads as collected.
constexpr RaidReward kPersonalRewards[] = {{1, 0, 1000}, {1, 1, 50}, {3, 2, 5}, {5, 4, 13}};
constexpr RaidReward kGuildRewards[] = {{10, 3, 100}, {30, 2, 10}};

// One of the reward tables as one player sees it: the player's (or the guild's) clear count and
// the milestones the player has collected.
struct RewardTable {
    const RaidReward* begin;
    const RaidReward* end;
    int clears;
    std::set<int>* received;

    // Collected is tested before the count, so a milestone stays collected even if the count later
    // falls, as a guild's sum can. With 3 clears and {1} received, the rows at 1 give 2, the row
    // at 3 gives 1 and the row at 5 gives 0.
    int stateOf(const RaidReward& reward) const {
        if (received->count(reward.clearCount) > 0) return kReceived;
        return reward.clearCount <= clears ? kReached : kBelowMilestone;
    }
};

// Sums the members' own counts anew at each call, so the figure follows the present member list.
// It is 0 without a known guild, and a member id with no player record adds nothing.
int guildRaidClears(World& world, const PlayerRecord& player) {
    const GuildRecord* guild = world.findGuild(player.teamId);
    if (guild == nullptr) return 0;
    int clears = 0;
    for (int userId : guild->memberIds) {
        if (const PlayerRecord* member = world.findPlayer(userId)) clears += member->raidClears;
    }
    return clears;
}

RewardTable personalTable(PlayerRecord& player) {
    return {std::begin(kPersonalRewards), std::end(kPersonalRewards), player.raidClears, &player.raidRewardsReceived};
}

// The count is the guild's but the received set is the player's own, so members collect guild
// milestones separately. The table points into the player's record and must not outlive it.
RewardTable guildTable(World& world, PlayerRecord& player) {
    return {std::begin(kGuildRewards), std::end(kGuildRewards), guildRaidClears(world, player),
            &player.guildRaidRewardsReceived};
}

engine::Array* rewardRows(const RewardTable& table) {
    engine::Array* rows = Values::array();
    for (const RaidReward* reward = table.begin; reward != table.end; ++reward) {
        rows->add(Values::numbers({reward->clearCount, reward->type, reward->value, table.stateOf(*reward)}));
    }
    return rows;
}

// The event running this week, or, once ended, the week that ended an hour ago, its rewards
// collectable for a day after its end.
engine::Dictionary* eventOf(RaidBoard::EventState state, long long now) {
    // A running week starts at a whole multiple of kEventSeconds. For now = 1000000 the remainder
    // is 395200, so the week runs from 604800 to 1209600 and receive_end_at is 1296000. Once
    // ended, the same now gives an end of 996400.
    const long long end = state == RaidBoard::EventState::Ended ? now - 3600 : now - now % kEventSeconds + kEventSeconds;
    return Values::fill(Values::dictionary(),
                        {{"name", Values::text("Colossus Week")},
                         {"start_at", Values::number(static_cast<double>(end - kEventSeconds))},
                         {"end_at", Values::number(static_cast<double>(end))},
                         {"receive_end_at", Values::number(static_cast<double>(end + kReceiveSeconds))}});
}

engine::Dictionary* battleRow(EndpointCall& call, const RaidBattleRecord& battle) {
    const PlayerRecord* finder = call.world.findPlayer(battle.finderUserId);
    engine::Dictionary* row =
        Values::fill(Values::dictionary(),
                     {{"raid_id", Values::number(battle.raidId)},
                      {"battle_id", Values::text(std::to_string(battle.id))},
                      {"finder_name", Values::text(finder != nullptr ? finder->name : "")},
                      {"finder_icon_id", Values::number(finder != nullptr ? finder->avatarKivId : 0)},
                      {"finder_id", Values::number(battle.finderUserId)},
                      {"expire_at", Values::number(static_cast<double>(battle.expireAt))},
                      {"remain", Values::number(battle.remain)},
                      {"user_ids", Values::numbers(battle.participantIds)}});
    // Without a room both keys are left out, so a reader has to test for them rather than expect a
    // 0.
    if (battle.roomId != 0) {
        row->set(Values::number(battle.roomId), "room_id");
        row->set(Values::text(call.servers.roomHost), "room_server");
    }
    return row;
}

int answerStatus(RaidBoard::EventState state) { return static_cast<int>(state); }

// The event, the raid, the battles open to the player and both reward tables with their states.
engine::Dictionary* raidState(EndpointCall& call) {
    RaidBoard& board = call.world.raids();
    PlayerRecord& player = *call.player;
    engine::Dictionary* answer = EndpointSupport::status(answerStatus(board.eventState()));
    // With no event the answer is the status alone, without the keys set below.
    if (board.eventState() == RaidBoard::EventState::Absent) return answer;
    answer->set(eventOf(board.eventState(), call.now), "event");
    engine::Array* raids = Values::array();
    raids->add(Values::fill(Values::dictionary(), {{"id", Values::number(RaidBoard::kRaidId)},
                                                   {"name", Values::text(kRaidName)},
                                                   {"boss", Values::number(RaidBoard::kBossUnitId)}}));
    answer->set(raids, "raids");
    engine::Array* battles = Values::array();
    for (const RaidBattleRecord* battle : board.openTo(call.world, player, call.now)) battles->add(battleRow(call, *battle));
    answer->set(battles, "battles");
    engine::Array* personal = Values::array();
    personal->add(Values::fill(Values::dictionary(), {{"raid_id", Values::number(RaidBoard::kRaidId)},
                                                      {"clear_count", Values::number(player.raidClears)},
                                                      {"rewards", rewardRows(personalTable(player))}}));
    answer->set(personal, "personal_rewards");
    answer->set(rewardRows(guildTable(call.world, player)), "guild_rewards");
    answer->set(Values::number(guildRaidClears(call.world, player)), "guild_clear_count");
    return answer;
}

engine::Dictionary* raidAll(EndpointCall& call) { return raidState(call); }

// Totals over both tables for one call, kept apart from the player's balances so that the answer
// can tell what was just paid. unitPositions holds indexes into the player's units.
struct Collected {
    int coin = 0;
    int friendPoints = 0;
    int stones = 0;
    int material = 0;
    std::vector<int> unitPositions;
};

// Pays every reward of the table that is reached and not yet collected, and marks it collected.
void collect(EndpointCall& call, const RewardTable& table, Collected& collected) {
    PlayerRecord& player = *call.player;
    // Marking waits until the loop is over, because stateOf reads the same received set: marking 1
    // after its gold row would leave the friend points row at 1 unpaid. A player with 3 clears and
    // nothing received gets 1000 coin, 50 friend points and 5 stones, and paid ends as {1, 3}.
    std::set<int> paid;
    for (const RaidReward* reward = table.begin; reward != table.end; ++reward) {
        if (table.stateOf(*reward) != kReached) continue;
        paid.insert(reward->clearCount);
        switch (reward->type) {
            case 0: collected.coin += reward->value; break;
            case 1: collected.friendPoints += reward->value; break;
            case 2: collected.stones += reward->value; break;
            case 3: collected.material += reward->value; break;
            // Type 4 lands here, as would any number outside 0 to 3. Units join the player at
            // once, while the sums are added by the caller.
            default:
                call.world.addUnit(player, reward->value);
                collected.unitPositions.push_back(static_cast<int>(player.units.size()) - 1);
                break;
        }
    }
    table.received->insert(paid.begin(), paid.end());
}

// Pays both while the event runs and after it has ended. With nothing due, the answer still has
// "received", with zero sums and no positions.
engine::Dictionary* raidRewardsReceive(EndpointCall& call) {
    PlayerRecord& player = *call.player;
    if (call.world.raids().eventState() == RaidBoard::EventState::Absent) return raidState(call);
    Collected collected;
    collect(call, personalTable(player), collected);
    collect(call, guildTable(call.world, player), collected);
    player.coin += collected.coin;
    player.friendPoint += collected.friendPoints;
    player.freeVc += collected.stones;
    player.material += collected.material;
    engine::Dictionary* answer = raidState(call);
    answer->set(Values::fill(Values::dictionary(), {{"coin", Values::number(collected.coin)},
                                                    {"friend_point", Values::number(collected.friendPoints)},
                                                    {"vc", Values::number(collected.stones)},
                                                    {"guild_material", Values::number(collected.material)},
                                                    {"kivs", AnswerWriter(call.world, call.now).units(player)},
                                                    {"got", Values::numbers(collected.unitPositions)}}),
                "received");
    return answer;
}

}  // namespace

// Each call while the event runs opens another battle, so call it once per find.
engine::Dictionary* RaidEndpoints::findRaid(EndpointCall& call) {
    RaidBoard& board = call.world.raids();
    if (board.eventState() != RaidBoard::EventState::Running) return nullptr;
    const RaidBattleRecord& battle = board.open(call.world, *call.player, call.now);
    return Values::fill(Values::dictionary(),
                        {{"raid_id", Values::number(battle.raidId)},
                         {"name", Values::text(kRaidName)},
                         {"boss_id", Values::number(RaidBoard::kBossUnitId)},
                         {"battle_id", Values::text(std::to_string(battle.id))},
                         {"expire_at", Values::number(static_cast<double>(battle.expireAt))}});
}

// A count of 0 is written too, and an ended event still gets its count.
void RaidEndpoints::addOpenRaidCount(EndpointCall& call, engine::Dictionary* answer) {
    RaidBoard& board = call.world.raids();
    if (board.eventState() == RaidBoard::EventState::Absent) return;
    const std::size_t open = board.openTo(call.world, *call.player, call.now).size();
    answer->set(Values::number(static_cast<double>(open)), "raid");
}

void RaidEndpoints::addTo(EndpointTable& table) {
    table.add("/raid/all", Signing::AccountAndSession, raidAll);
    table.add("/raid/rewards/receive", Signing::AccountAndSession, raidRewardsReceive);
}

}  // namespace sandbox
