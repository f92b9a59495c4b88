/*
 * Checks the raid event's rules by setting the sandbox's state directly, sending requests through
 * the client's API classes, and comparing the answers with the board's own records. A cleared
 * battle can find a raid, which opens to the finder's guild until it expires; the event's state
 * decides whether raids are found and rewards paid. Reward states go 0, 1, 2 for not reached,
 * reached and received, and a receive request is what moves a reached one to received. Time comes
 * from the engine clock, so expiry is tested by advancing it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/API/BattleResult.h"
#include "Classes/API/BattlesCount.h"
#include "Classes/API/RaidAll.h"
#include "Classes/API/RaidRewardReceive.h"
#include "engine/platform/Clock.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
using EventState = sandbox::RaidBoard::EventState;

// The sandbox's raid event as the client hears it: the raid battles a result finds, their count,
// the event's states and the reward states.
class RaidRulesTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }

    sandbox::RaidBoard& board() { return world.world().raids(); }
    long long now() const { return engine::clock::nowUnixSeconds(); }
    // Throws for an unknown name, so a wrong name ends the test there instead of giving a null to
    // follow.
    sandbox::PlayerRecord& lodgeMember(const char* name) {
        for (sandbox::PlayerRecord* player : world.world().players()) {
            if (player->name == name) return *player;
        }
        throw std::runtime_error("no such player");
    }
    // A cleared battle of the stage that ends the first area, its result not yet collected.
    HomeApi::BattleResult* collectResultOfTheAreasLastStage() {
        sandbox::PlayerRecord& me = returning();
        // Starts from stage 1, looks up its area and takes that area's last stage, so the id
        // follows the map's data instead of being fixed here.
        const int stageId = world.world().map().findAreaOfStage(1)->stages.back().id;
        me.pendingStageId = stageId;
        // The pending battle and the last battle carry the same id and stage, so the two records
        // describe one battle, won but not yet collected. Sending the result request then collects
        // it.
        me.pendingBattleId = "raid-finding-battle";
        me.lastBattle = {"raid-finding-battle", stageId, true, 120, 40, 7, {}, {}};
        auto* result = make<HomeApi::BattleResult>();
        EXPECT_EQ(exchange([&] { result->sendRequest(nullptr, true, true); }), completedOne);
        return result;
    }
    // Asks through the client's request instead of the board, so the value is what a player would
    // be told, including the special value for no event.
    int raidCount() {
        auto* count = make<HomeApi::BattlesCount>();
        EXPECT_EQ(exchange([&] { count->sendRequest(nullptr, true, true); }), completedOne);
        return count->getRaidCount();
    }
    // Flattens the groups in order, losing their borders: groups with states {2, 2}, {1} and {0}
    // read as 2, 2, 1, 0.
    static std::vector<int> states(const std::vector<HomeApi::RaidAll::RewardGroup>& groups) {
        std::vector<int> result;
        for (const auto& group : groups) {
            for (const kiv::RaidReward& reward : group) result.push_back(reward.state);
        }
        return result;
    }
};

TEST_F(RaidRulesTest, TheWorldStartsWithARaidBattleOfTheLodgeFoundByOneOfItsMembers) {
    const std::vector<sandbox::RaidBattleRecord*> open = board().openTo(world.world(), returning(), now());
    ASSERT_EQ(open.size(), 1u);
    const sandbox::RaidBattleRecord& seeded = *open.front();
    EXPECT_EQ(seeded.guildId, returning().teamId);
    EXPECT_NE(seeded.finderUserId, returning().userId);
    EXPECT_EQ(world.world().findPlayer(seeded.finderUserId)->teamId, returning().teamId);
    EXPECT_DOUBLE_EQ(seeded.remain, 0.4);
    EXPECT_EQ(seeded.participantIds.size(), 2u);
    // The end is compared within 2 seconds, because the clock is read again here, later than when
    // the world was set up.
    EXPECT_NEAR(static_cast<double>(seeded.expireAt), static_cast<double>(now() + 30 * 60), 2);
    EXPECT_EQ(raidCount(), 1);

    // The same battle as the client lists it: the participants arrive as a count and the finder as
    // a name, not as ids.
    auto* all = make<HomeApi::RaidAll>();
    ASSERT_EQ(exchange([&] { all->sendRequest(nullptr, true, true); }), completedOne);
    ASSERT_EQ(all->getRaidBattles().size(), 1u);
    const kiv::RaidBattle& listed = all->getRaidBattles().front();
    EXPECT_DOUBLE_EQ(listed.remain, 0.4);
    EXPECT_EQ(listed.participantCount, 2);
    EXPECT_EQ(listed.finderName, world.world().findPlayer(seeded.finderUserId)->name);
    EXPECT_EQ(listed.roomId, seeded.roomId);
    EXPECT_EQ(listed.roomServer, world.directory().roomHost);
}

TEST_F(RaidRulesTest, ABattleThatFindsARaidOpensItToTheFindersGuildForItsHour) {
    // A player outside the guild, registered before the raid is found, to show that the battle
    // stays closed to them.
    sandbox::PlayerRecord& outsider = world.world().registerPlayer("Loner", 0, now());
    HomeApi::BattleResult* result = collectResultOfTheAreasLastStage();
    ASSERT_EQ(result->getResult().raid.id, 1);
    EXPECT_NEAR(result->getResult().raidBattle.expireAt, static_cast<double>(now() + 3600), 2);
    EXPECT_EQ(returning().raidClears, 1);
    EXPECT_EQ(raidCount(), 2) << "the seeded battle and the one found";
    EXPECT_EQ(board().openTo(world.world(), lodgeMember("Hana"), now()).size(), 2u);
    EXPECT_TRUE(board().openTo(world.world(), outsider, now()).empty());
    // The found battle is the last of the two, after the seeded one, so back() picks it.
    const sandbox::RaidBattleRecord& found = *board().openTo(world.world(), returning(), now()).back();
    ASSERT_NE(found.roomId, 0) << "its room, for the guild to meet in";
    EXPECT_TRUE(world.world().admittedToRoom(found.roomId, lodgeMember("Hana").userId));
    EXPECT_FALSE(world.world().admittedToRoom(found.roomId, outsider.userId));
    EXPECT_EQ(world.world().findRoom(found.roomId)->stageId, sandbox::RaidBoard::kBossStageId);

    // One hour covers both battles: the seeded one had about 30 minutes left and the found one
    // about 60.
    engine::clock::advanceMs(3600 * 1000);
    EXPECT_EQ(raidCount(), 0) << "both have expired";

    // An ended event still exists but a result finds no raid, which is reported as id 0. An absent
    // event differs again: the count is then a constant of its own instead of a plain number of
    // battles.
    board().setEventState(EventState::Ended);
    EXPECT_EQ(collectResultOfTheAreasLastStage()->getResult().raid.id, 0) << "an ended event finds no raid";
    board().setEventState(EventState::Absent);
    EXPECT_EQ(raidCount(), HomeApi::BattlesCount::kNoRaidCount) << "no event: no raid count";
}

TEST_F(RaidRulesTest, TheEventsStatesAnswerAndNoEventPaysNothing) {
    returning().raidClears = 5;
    const int coinBefore = returning().coin;
    // The order of the states matters. Absent comes first and must pay nothing, Ended then pays
    // the 1000 coins, and Running finds them already received, so the total rises by 1000 and not
    // 2000.
    for (const auto& [state, status] : {std::pair{EventState::Absent, 3}, {EventState::Ended, 2}, {EventState::Running, 1}}) {
        board().setEventState(state);
        auto* all = make<HomeApi::RaidAll>();
        EXPECT_EQ(exchange([&] { all->sendRequest(nullptr, true, true); }),
                  (std::vector<OwnerCall>{{Callback::Completed, status}}));
        auto* receive = make<HomeApi::RaidRewardReceive>();
        EXPECT_EQ(exchange([&] { receive->sendRequest(nullptr, true, true); }),
                  (std::vector<OwnerCall>{{Callback::Completed, status}}));
        if (state == EventState::Absent) {
            EXPECT_EQ(returning().coin, coinBefore) << "nothing paid without an event";
        }
    }
    EXPECT_EQ(returning().coin, coinBefore + 1000) << "paid once, while the event had ended";
}

TEST_F(RaidRulesTest, RewardStatesMoveFromBelowToReachedToReceived) {
    // One clear reaches the first milestone, which pays two rewards at once, 1000 gold and 50
    // friend points.
    returning().raidClears = 1;
    auto* receive = make<HomeApi::RaidRewardReceive>();
    ASSERT_EQ(exchange([&] { receive->sendRequest(nullptr, true, true); }), completedOne);
    EXPECT_EQ(receive->getGold(), 1000);
    EXPECT_EQ(receive->getFriendPoint(), 50);
    returning().raidClears = 3;
    lodgeMember("Gale").raidClears = 7;  // the guild's 10 clears reach its first reward
    auto* all = make<HomeApi::RaidAll>();
    ASSERT_EQ(exchange([&] { all->sendRequest(nullptr, true, true); }), completedOne);
    // The two rewards collected above stay at 2, the one newly reached with 3 clears is at 1, and
    // the last is still at 0. The guild's first reward is reached by the sum 3 + 7 = 10.
    EXPECT_EQ(states(all->getPersonalRewards().at(1)), (std::vector<int>{2, 2, 1, 0}));
    EXPECT_EQ(states(all->getGuildRewards()), (std::vector<int>{1, 0}));
    EXPECT_EQ(all->getGuildClearCount(), 10);

    receive = make<HomeApi::RaidRewardReceive>();
    ASSERT_EQ(exchange([&] { receive->sendRequest(nullptr, true, true); }), completedOne);
    // This second receive reports what it paid itself, the 5 and the 100, and moves exactly the
    // reached rewards from 1 to 2; the unreached ones stay at 0.
    EXPECT_EQ(receive->getVirtualCurrency(), 5);
    EXPECT_EQ(receive->getGuildMaterial(), 100);
    EXPECT_EQ(states(receive->getPersonalRewards().at(1)), (std::vector<int>{2, 2, 2, 0}));
    EXPECT_EQ(states(receive->getGuildRewards()), (std::vector<int>{2, 0}));
    EXPECT_TRUE(lodgeMember("Gale").guildRaidRewardsReceived.empty()) << "each member collects the guild's own";
}

}  // namespace
