/*
 * Plays the client's endpoint classes against the sandbox world and its battle server, to check
 * which battles are listed, what an entry answers and when a login sends the player back to a
 * battle. An entry goes through the API and leaves a stage and a battle id pending on the player's
 * record. The battle socket comes second: its join or entry message takes the seat and opens the
 * battle if it is not there yet. Network answers arrive while the fixture pumps, so the tests wait
 * on a condition before they read server state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/API/BattleEntry.h"
#include "Classes/API/BattlesJoinableAll.h"
#include "Classes/API/Login.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "sandbox/BattleRoom.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/PlayerRecord.h"
#include "tests/sandbox/BattleWireClient.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

namespace testing = engine::testing;
using sandboxtest::BattleWireClient;
using sandboxtest::Callback;
using sandboxtest::OwnerCall;

// An owner that also keeps the body of a routed failure.
class BodyKeepingOwner : public sandboxtest::RecordingOwner {
public:
    using RecordingOwner::requestFailed;
    // The body is turned into text before the base records the call, so a test can parse it after
    // the callback has returned. A null body gives an empty string. The using-declaration above
    // keeps other overloads of the base visible, which this override would otherwise hide.
    void requestFailed(HomeApiAccessor* accessor, int httpStatus, engine::Dictionary* body) override {
        routedBody = body != nullptr ? engine::json::write(body) : "";
        RecordingOwner::requestFailed(accessor, httpStatus, body);
    }
    std::string routedBody;
};

// The battles a player may join, the entries into them and the way back into a battle left
// behind, between the client's endpoints, the game server and the battle server over its socket.
class JoinableBattlesTest : public sandboxtest::SandboxFixture {
protected:
    void SetUp() override { registerAndLogin("Joiner"); }

    // Asks as whoever is signed in at the moment. A failed exchange is reported with EXPECT, since
    // ASSERT cannot be used in a function that returns a value, so the caller still gets a list to
    // look at.
    std::vector<HomeApi::JoinableBattle> listed() {
        auto* list = make<HomeApi::BattlesJoinableAll>();
        EXPECT_EQ(exchange([&] { list->sendRequest(nullptr, true, true); }), completedOne);
        return list->getBattles();
    }
    // The result points into the vector passed in. With a temporary, as in find(listed(), id), it
    // may only be compared with null; keep the list in a variable to read the battle's fields.
    static const HomeApi::JoinableBattle* find(const std::vector<HomeApi::JoinableBattle>& battles,
                                               const std::string& battleId) {
        for (const HomeApi::JoinableBattle& battle : battles) {
            if (battle.battleId == battleId) return &battle;
        }
        return nullptr;
    }
    // The status of the signed-in player's entry into the battle.
    int enter(const std::string& battleId, int stageId, int hostUserId = -1) {
        // Gives the code of a single Completed callback. Zero stands for anything else, such as a
        // failed request or two callbacks, and so cannot be mistaken for the 1, -2, -5 and -7 the
        // tests expect.
        auto* entry = make<HomeApi::BattleEntry>();
        const std::vector<OwnerCall> calls = exchange([&] { entry->send(stageId, 0, battleId, hostUserId); });
        return calls.size() == 1 && calls[0].callback == Callback::Completed ? calls[0].code : 0;
    }
    // The time is stamped together with the value because the world reads stamina for a given
    // moment; an old stamp could let elapsed time count towards the amount.
    void setStamina(sandbox::PlayerRecord& record, int value) {
        record.staminaValue = value;
        record.staminaUpdatedAt = engine::clock::nowUnixSeconds();
    }
    // Another player of the world, whose entry into the battle is pending, over its own socket.
    std::unique_ptr<BattleWireClient> otherPlayerIn(const std::string& name, const std::string& battleId, int stageId) {
        sandbox::PlayerRecord& other = world.world().registerPlayer(name, 2, engine::clock::nowUnixSeconds());
        // The pending stage and battle are written straight to the record, in place of the API
        // entry that the signed-in client makes. They must be there before the join is sent. The
        // caller owns the returned client.
        other.pendingStageId = stageId;
        other.pendingBattleId = battleId;
        auto client = connect(other.userId);
        client->send(R"({"request":"join","battle_id":")" + battleId + R"("})");
        EXPECT_TRUE(pumpUntil([&] { return !client->messages("entering").empty(); })) << name;
        return client;
    }
    std::unique_ptr<BattleWireClient> connect(int userId) {
        auto client = std::make_unique<BattleWireClient>(world.battle().host(), userId);
        EXPECT_TRUE(pumpUntil([&] { return client->open(); }));
        return client;
    }
    // The guild must exist, as the lookup's result is used without a null check.
    int leaderOf(int teamId) { return world.world().findGuild(teamId)->leaderUserId; }
};

TEST_F(JoinableBattlesTest, EachGuildThatHostsOneListsAStandingBattleLedByItsLeaderAndTheFirstIsAHelper) {
    std::vector<HomeApi::JoinableBattle> battles = listed();
    ASSERT_EQ(battles.size(), 3u);
    for (int teamId = 1; teamId <= 3; ++teamId) {
        SCOPED_TRACE(teamId);
        // The list follows the guild ids, so guild 1 is at index 0. Stages are shifted the other
        // way: guild 1 hosts on stage 2 and guild 2 on stage 3, the pairs the entries in the other
        // tests use.
        const HomeApi::JoinableBattle& battle = battles[static_cast<std::size_t>(teamId - 1)];
        const sandbox::PlayerRecord* leader = world.world().findPlayer(leaderOf(teamId));
        EXPECT_EQ(battle.battleId, "battle-" + std::to_string(teamId));
        EXPECT_EQ(battle.stageId, 1 + teamId);
        EXPECT_EQ(battle.wave, 1);
        EXPECT_GT(battle.waveMax, 1);
        EXPECT_GT(battle.stamina, 0);
        EXPECT_EQ(battle.isHelper, teamId == 1);
        EXPECT_EQ(battle.hostUserId, leader->userId);
        EXPECT_EQ(battle.hostName, leader->name);
        EXPECT_EQ(battle.hostLv, leader->lv);
    }
    // A guild kept only for the guild lists hosts none, nor does the player's own guild.
    world.world().findGuild(2)->leaderHostsBattle = false;
    // Creating the guild makes the signed-in player a leader too, and the list still has to leave
    // that guild out. With guild 2 switched off as well, battles 1 and 3 remain.
    world.world().createGuild(signedInRecord(), "Joiner's Camp", 0);
    battles = listed();
    ASSERT_EQ(battles.size(), 2u);
    EXPECT_EQ(battles[0].battleId, "battle-1");
    EXPECT_EQ(battles[1].battleId, "battle-3");
}

TEST_F(JoinableBattlesTest, TheHelperBattleCostsNoStaminaAndTheFirstJoinOpensTheBattleWithItsLeaderAndBots) {
    sandbox::PlayerRecord& me = signedInRecord();
    const int cost = world.world().map().findStage(3)->stamina;
    // With no stamina at all, the entry into battle-2 is refused with -2 while the helper battle
    // still lets the player in. Exactly the stage's cost is then enough for battle-2 and leaves 0
    // again.
    setStamina(me, 0);
    EXPECT_EQ(enter("battle-2", 3, leaderOf(2)), -2);
    EXPECT_EQ(enter("battle-1", 2, leaderOf(1)), 1);
    EXPECT_EQ(world.world().stamina(me, engine::clock::nowUnixSeconds()), 0);
    setStamina(me, cost);
    EXPECT_EQ(enter("battle-2", 3, leaderOf(2)), 1);
    EXPECT_EQ(world.world().stamina(me, engine::clock::nowUnixSeconds()), 0);
    EXPECT_EQ(me.pendingBattleId, "battle-2");
    EXPECT_EQ(world.battle().findBattle("battle-2"), nullptr) << "opened by the first join only";

    auto client = connect(me.userId);
    client->send(R"({"request":"join","battle_id":"battle-2"})");
    ASSERT_TRUE(pumpUntil([&] { return !client->messages("entering").empty(); }));
    EXPECT_EQ(client->messages("entering")[0]->stringValue("via"), "join");
    const sandbox::BattleRoom* room = world.battle().findBattle("battle-2");
    ASSERT_NE(room, nullptr);
    // Seat 0 belongs to the guild's leader, played by the server. The leader and the bots hold
    // seats without counting as humans, hence the single id expected below.
    const sandbox::BattleSeat& leader = room->state().seats[0];
    EXPECT_EQ(leader.userId, leaderOf(2));
    EXPECT_TRUE(leader.cpu && leader.leads);
    EXPECT_EQ(room->humanIds(), std::vector<int>{me.userId});
    EXPECT_EQ(room->state().stageId, 3);
    ASSERT_TRUE(testing::runUntil([&] { return !client->records().empty(); }, 10));
    EXPECT_EQ(room->state().wave, 1);

    // Another player still finds it, with the wave it is on.
    registerAndLogin("Second");
    // The list is now asked for by "Second", while the reference me still names the first player's
    // record. The vector is kept because the battle found points into it.
    const std::vector<HomeApi::JoinableBattle> seen = listed();
    const HomeApi::JoinableBattle* again = find(seen, "battle-2");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->wave, 1);
}

TEST_F(JoinableBattlesTest, AnEntryNamingAFullBattleIsRefusedWithMinusFiveAndOneThatHasEndedWithMinusSeven) {
    // Set before the filler joins, because that join is what opens the battle.
    world.battle().settings().bots = 1;  // the leader and one bot: one player fills it
    auto filler = otherPlayerIn("Filler", "battle-1", 2);
    EXPECT_EQ(find(listed(), "battle-1"), nullptr);
    EXPECT_EQ(enter("battle-1", 2, leaderOf(1)), -5);

    filler->send(R"({"request":"retire"})");
    // An ended battle can still be found by its id. The last check sets it against an id the
    // battle server does not know, where the entry succeeds with 1 instead of being refused with
    // -7.
    ASSERT_TRUE(pumpUntil([&] { return world.battle().findBattle("battle-1")->ended(); }));
    EXPECT_EQ(find(listed(), "battle-1"), nullptr);
    EXPECT_EQ(enter("battle-1", 2, leaderOf(1)), -7);
    EXPECT_TRUE(signedInRecord().pendingBattleId.empty()) << "a refused entry leaves nothing pending";
    // A battle the server does not know is entered as before.
    EXPECT_EQ(enter("battle-of-a-party", 2), 1);
}

TEST_F(JoinableBattlesTest, ABattleAnotherPlayerHostsIsListedWhileItHasASeatForThePlayer) {
    sandbox::PlayerRecord& host = world.world().registerPlayer("Host", 0, engine::clock::nowUnixSeconds());
    host.pendingStageId = 5;
    host.pendingBattleId = "hosted-battle";
    auto hostClient = connect(host.userId);
    // A host sends "entry" with a stage where a guest sends "join" with a battle id; the battle
    // opens under the id pending on the host's record.
    hostClient->send(R"({"request":"entry","stage_id":5})");
    ASSERT_TRUE(pumpUntil([&] { return world.battle().findBattle("hosted-battle") != nullptr; }));

    const std::vector<HomeApi::JoinableBattle> battles = listed();
    // The three standing battles of the guilds come first and the player's battle is added at the
    // end.
    ASSERT_EQ(battles.size(), 4u);
    const HomeApi::JoinableBattle& hosted = battles.back();
    EXPECT_EQ(hosted.battleId, "hosted-battle");
    EXPECT_EQ(hosted.stageId, 5);
    EXPECT_FALSE(hosted.isHelper);
    EXPECT_EQ(hosted.hostUserId, host.userId);
    EXPECT_EQ(hosted.hostName, "Host");

    // Once the player is in it, it is no longer one to join.
    setStamina(signedInRecord(), 20);
    ASSERT_EQ(enter("hosted-battle", 5, host.userId), 1);
    auto mine = connect(signedInRecord().userId);
    mine->send(R"({"request":"join","battle_id":"hosted-battle"})");
    ASSERT_TRUE(pumpUntil([&] { return !mine->messages("entering").empty(); }));
    EXPECT_EQ(find(listed(), "hosted-battle"), nullptr);
}

TEST_F(JoinableBattlesTest, ALoginWhileTheSeatOfABattleUnderWayHasNoConnectionAnswers498WithThatBattle) {
    BodyKeepingOwner keeper;
    // Built by hand because its callbacks have to reach the keeper, which holds on to the body.
    auto* login = new HomeApi::Login(&keeper);
    endpoints.push_back(login);
    const auto loginAnswer = [&] {
        // The number of calls is taken before sending, so that the wait ends with this login's
        // answer and not with one left from an earlier login.
        const std::size_t before = keeper.calls.size();
        login->sendRequest();
        EXPECT_TRUE(pumpUntil([&] { return keeper.calls.size() > before; }));
        return keeper.calls.back();
    };
    const OwnerCall loggedIn{Callback::Completed, 1};
    const OwnerCall sentBack{Callback::Routed, 498};

    sandbox::PlayerRecord& me = signedInRecord();
    setStamina(me, 20);
    ASSERT_EQ(enter("", 4), 1);
    auto client = connect(me.userId);
    client->send(R"({"request":"entry","stage_id":4})");
    ASSERT_TRUE(pumpUntil([&] { return !client->messages("entering").empty(); }));
    EXPECT_EQ(loginAnswer(), loggedIn) << "the seat is connected";

    client->close();
    // The server notices the closed socket some time after close() returns. Logging in before the
    // ledger names stage 4 as left could still get the ordinary answer.
    ASSERT_TRUE(pumpUntil([&] { return world.world().battleLedger()->stageLeftBy(me.userId) == 4; }));
    EXPECT_EQ(loginAnswer(), sentBack);
    const engine::Dictionary* body = engine::json::parseDictionary(keeper.routedBody);
    ASSERT_NE(body, nullptr) << keeper.routedBody;
    EXPECT_EQ(body->stringValue("server"), world.directory().battleHost);
    ASSERT_NE(body->getDictionary("stage"), nullptr);
    EXPECT_EQ(body->getDictionary("stage")->intValue("id"), 4);
    EXPECT_EQ(body->getDictionary("stage")->stringValue("name"), "Stage 4");

    // Back in the seat, the login is as before; and so once the battle is over.
    auto back = connect(me.userId);
    back->send(R"({"request":"reconnect"})");
    ASSERT_TRUE(pumpUntil([&] { return !back->messages("reconnect").empty(); }));
    EXPECT_EQ(back->messages("reconnect")[0]->intValue("status"), 1);
    EXPECT_EQ(loginAnswer(), loggedIn);
    back->send(R"({"request":"retire"})");
    // The record still holds the id of the battle that was entered, which is how the room is
    // looked up here.
    ASSERT_TRUE(pumpUntil([&] { return world.battle().findBattle(me.pendingBattleId)->ended(); }));
    back->close();
    // The expected result is that nothing is left to go back to, so there is no ledger entry to
    // wait for; a short run gives the server time to handle the close.
    testing::runFor(0.1f);
    EXPECT_EQ(loginAnswer(), loggedIn);
}

}  // namespace
