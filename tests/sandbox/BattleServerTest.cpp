/*
 * Drives the battle server over real socket connections and checks both sides of each exchange:
 * the frames a client received and the room or player record the server holds. A test first
 * registers a player whose record names a pending battle, then connects a client for that player,
 * then sends an entry, join or reconnect. From there the client can answer the server's records to
 * carry the battle forward until the situation under test is reached. Per-player switches on the
 * server force refusals, deaths, drops, broken frames or silence. Because clients keep every frame
 * they get, message counts in a test add up from its start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/testing/Captures.h"
#include "engine/testing/LogView.h"
#include "sandbox/BattleScript.h"
#include "sandbox/PlayerRecord.h"
#include "tests/sandbox/BattleWireClient.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

namespace testing = engine::testing;
using sandbox::BattleSwitch;
using sandboxtest::BattleWireClient;

// Put into the player's record only. The entry requests below spell out stage_id 1 as text, so
// this number and those strings have to change together.
constexpr int kStage = 1;

class BattleServerTest : public sandboxtest::SandboxFixture {
protected:
    // A new player of the world whose battle entry for the stage is pending.
    sandbox::PlayerRecord& enteringPlayer(const std::string& name, const std::string& battleId = "") {
        // Tests hold on to this reference while they register more players, so it has to stay
        // valid across later registrations.
        sandbox::PlayerRecord& player = world.world().registerPlayer(name, 1, engine::clock::nowUnixSeconds());
        player.pendingStageId = kStage;
        // An empty id stands for a battle of the player's own and gets a fresh uuid. A joiner is
        // given the host's pendingBattleId instead, so that both records name the same battle.
        player.pendingBattleId = battleId.empty() ? world.world().newUuid() : battleId;
        return player;
    }
    // The client lives on the heap because its socket keeps it as delegate, so its address must
    // not change when the pointer is handed on. A failed opening is recorded by EXPECT and the
    // unopened client is still returned.
    std::unique_ptr<BattleWireClient> connect(int playerId) {
        auto client = std::make_unique<BattleWireClient>(world.battle().host(), playerId);
        EXPECT_TRUE(pumpUntil([&] { return client->open(); }));
        return client;
    }
    // The condition is never true, so this pumps for the whole time given. It comes before checks
    // that something did not arrive, where there is no event to wait for.
    static void settleFor(float realSeconds) { engine::testing::pumpUntil([] { return false; }, realSeconds); }
    // Waits in simulated seconds, for things the battle does as its own time passes, whereas
    // pumpUntil is used where an answer to a request is awaited.
    static bool waitFor(const std::function<bool()>& condition, float simSeconds = 120) {
        return testing::runUntil(condition, simSeconds);
    }
    // Gathers the event names of all records into a set, so repeats and order are lost and only
    // the question of which kinds occurred remains.
    static std::set<std::string> kinds(const std::vector<engine::Array*>& records) {
        std::set<std::string> seen;
        for (const engine::Array* record : records) {
            for (std::size_t i = 0; i < record->count(); ++i) seen.insert(record->getDictionary(i)->stringValue("event"));
        }
        return seen;
    }
    static bool holds(const engine::Array* record, const std::string& kind) {
        for (std::size_t i = 0; i < record->count(); ++i) {
            if (record->getDictionary(i)->stringValue("event") == kind) return true;
        }
        return false;
    }
    // Answers every record as a player who decides at once; until the condition holds.
    static bool playUntil(BattleWireClient& client, const std::function<bool()>& condition, float simSeconds = 120) {
        // Counts the records already answered, so that each gets one answer per call however often
        // the condition is polled. It starts at zero in every call: a second playUntil on the same
        // client answers the earlier records again before it reaches new ones.
        std::size_t answered = 0;
        return testing::runUntil(
            [&] {
                const std::vector<engine::Array*> records = client.records();
                for (; answered < records.size(); ++answered) {
                    // The answer depends on the record: one that contains a distribute event is
                    // answered with skip, any other with ready for distribute.
                    client.send(holds(records[answered], "distribute") ? R"({"request":"skip"})"
                                                                       : R"({"request":"ready","for":"distribute"})");
                }
                // Checked after the answers have gone out, so when the loop ends the newest record
                // seen in this pass has been answered too.
                return condition();
            },
            simSeconds);
    }
    // Sends the entry and waits until the battle is open.
    void enter(BattleWireClient& client, const sandbox::PlayerRecord& player) {
        // The player's record must already carry the pending stage and battle id, as
        // enteringPlayer leaves it. A failed ASSERT here returns from this helper only, and the
        // calling test goes on.
        client.send(R"({"request":"entry","stage_id":1})");
        ASSERT_TRUE(pumpUntil([&] { return battleOf(player) != nullptr; }));
    }
    // Looks the room up by the id in the player's record on each call and gives null until the
    // battle is open, so callers go through enter or a similar wait before they dereference it.
    const sandbox::BattleRoom* battleOf(const sandbox::PlayerRecord& player) {
        return world.battle().findBattle(player.pendingBattleId);
    }
};

// Four bad frames go out on one connection, then a good one. The good one being answered shows
// that dropped frames leave the connection usable.
TEST_F(BattleServerTest, FramesThatAreNotSignedRightOrComeFromAnotherPlayerAreDropped) {
    sandbox::PlayerRecord& player = world.world().registerPlayer("Ken", 1, 0);
    auto client = connect(player.userId);
    client->send(R"({"request":"reconnect"})", "wrong key");
    // Correctly signed but 301 seconds old, so only the timestamp can be the reason for dropping
    // it.
    client->send(R"({"request":"reconnect"})", ApiSettings::battleSigningKey(), engine::clock::nowUnixSeconds() - 301);
    // Has the shape of a signed frame but a signature that cannot belong to its body, while the
    // next one is not JSON at all.
    client->sendRaw(R"({"body":"%7b","signature":"00"})");
    client->sendRaw("not even json");
    settleFor(0.3f);
    EXPECT_TRUE(client->frames().empty());
    EXPECT_TRUE(testing::logs().contains("battle frame dropped: signature does not match"));
    EXPECT_TRUE(testing::logs().contains("battle frame dropped: timestamp missing or out of range"));
    EXPECT_TRUE(testing::logs().contains("battle frame dropped: not a signed frame"));

    client->send(R"({"request":"reconnect"})");
    ASSERT_TRUE(pumpUntil([&] { return client->messages("reconnect").size() == 1; }));
    // This player was registered without a pending battle, so even a well-signed reconnect is
    // answered with -1.
    EXPECT_EQ(client->messages("reconnect")[0]->intValue("status"), -1);
    // Later requests carry another id and are signed correctly for it. The server still ties the
    // connection to the first id it saw, so the frame count stays at 1.
    client->setPlayerId(player.userId + 1);
    client->send(R"({"request":"reconnect"})");
    settleFor(0.3f);
    EXPECT_EQ(client->frames().size(), 1u);
    EXPECT_TRUE(testing::logs().contains("player_id is not the one this connection began with"));
}

TEST_F(BattleServerTest, EntriesAndJoinsAreRefusedWithTheirStatus) {
    // Registered directly rather than through enteringPlayer, so no stage is pending and the entry
    // is refused with -1.
    sandbox::PlayerRecord& stranger = world.world().registerPlayer("Ken", 1, 0);
    auto refused = connect(stranger.userId);
    refused->send(R"({"request":"entry","stage_id":1})");
    ASSERT_TRUE(pumpUntil([&] { return !refused->messages("entry_failed").empty(); }));
    EXPECT_EQ(refused->messages("entry_failed")[0]->intValue("status"), -1);
    EXPECT_EQ(refused->messages("entry_failed")[0]->stringValue("via"), "entry");

    sandbox::PlayerRecord& host = enteringPlayer("Host");
    // The refusal is used up by one request: the first entry gets -2, and the same entry sent
    // again is accepted without the switch being cleared.
    world.battle().switches().set(host.userId, BattleSwitch::refuse(-2));
    auto hostClient = connect(host.userId);
    hostClient->send(R"({"request":"entry","stage_id":1})");
    ASSERT_TRUE(pumpUntil([&] { return !hostClient->messages("entry_failed").empty(); }));
    EXPECT_EQ(hostClient->messages("entry_failed")[0]->intValue("status"), -2);
    hostClient->send(R"({"request":"entry","stage_id":1})");
    ASSERT_TRUE(pumpUntil([&] { return !hostClient->messages("entering").empty(); }));
    EXPECT_EQ(hostClient->messages("entering")[0]->stringValue("via"), "meet");

    // Join: a battle that is not there, one whose seats are all people, one in its boss wave.
    sandbox::PlayerRecord& late = enteringPlayer("Late", "no-such-battle");
    auto lateClient = connect(late.userId);
    lateClient->send(R"({"request":"join","battle_id":"no-such-battle"})");
    ASSERT_TRUE(pumpUntil([&] { return !lateClient->messages("entry_failed").empty(); }));
    EXPECT_EQ(lateClient->messages("entry_failed")[0]->intValue("status"), -1);
    EXPECT_EQ(lateClient->messages("entry_failed")[0]->stringValue("via"), "join");

    // Keeps the joiners' clients, and with them their connections, alive after the loop, so that
    // their seats are still taken when J3 asks.
    std::vector<std::unique_ptr<BattleWireClient>> joiners;
    for (const char* name : {"J1", "J2"}) {
        sandbox::PlayerRecord& joiner = enteringPlayer(name, host.pendingBattleId);
        joiners.push_back(connect(joiner.userId));
        joiners.back()->send(R"({"request":"join","battle_id":")" + host.pendingBattleId + R"("})");
        // Each joiner is let in before the next one asks. Host, J1 and J2 then make three people,
        // and J3's join is refused with -2.
        ASSERT_TRUE(pumpUntil([&] { return !joiners.back()->messages("entering").empty(); }));
    }
    sandbox::PlayerRecord& third = enteringPlayer("J3", host.pendingBattleId);
    auto thirdClient = connect(third.userId);
    thirdClient->send(R"({"request":"join","battle_id":")" + host.pendingBattleId + R"("})");
    ASSERT_TRUE(pumpUntil([&] { return !thirdClient->messages("entry_failed").empty(); }));
    EXPECT_EQ(thirdClient->messages("entry_failed")[0]->intValue("status"), -2);

    // Without the switch this join would get -2 again because the seats are still taken, so -4
    // shows that the switch decides before the seats are looked at.
    world.battle().switches().set(third.userId, BattleSwitch::refuse(-4));
    thirdClient->send(R"({"request":"join","battle_id":")" + host.pendingBattleId + R"("})");
    // The earlier refusal is still among the kept frames, so the new one is the second message, at
    // index 1.
    ASSERT_TRUE(pumpUntil([&] { return thirdClient->messages("entry_failed").size() == 2; }));
    EXPECT_EQ(thirdClient->messages("entry_failed")[1]->intValue("status"), -4);
    // A refused reconnect is told in a message named reconnect, not in entry_failed as for entries
    // and joins.
    world.battle().switches().set(third.userId, BattleSwitch::refuse(-7));
    thirdClient->send(R"({"request":"reconnect"})");
    ASSERT_TRUE(pumpUntil([&] { return !thirdClient->messages("reconnect").empty(); }));
    EXPECT_EQ(thirdClient->messages("reconnect")[0]->intValue("status"), -7);
}

TEST_F(BattleServerTest, AJoinInTheBossWaveIsRefused) {
    sandbox::PlayerRecord& host = enteringPlayer("Host");
    auto client = connect(host.userId);
    enter(*client, host);
    EXPECT_FALSE(world.battle().atBossWave(host.pendingBattleId));
    // The host plays on alone until the room's own state reports the boss wave, so the test does
    // not depend on how many turns or waves come before it.
    ASSERT_TRUE(playUntil(*client, [&] { return battleOf(host)->state().bossWave(); }));
    // What a party room's join asks of the battle its party started.
    EXPECT_TRUE(world.battle().atBossWave(host.pendingBattleId));
    EXPECT_FALSE(world.battle().atBossWave("no such battle"));
    // Registered with the id of a running battle in which the host is the only person. The refusal
    // therefore comes from the wave, with -3, and not from full seats, which would give -2.
    sandbox::PlayerRecord& late = enteringPlayer("Late", host.pendingBattleId);
    auto lateClient = connect(late.userId);
    lateClient->send(R"({"request":"join","battle_id":")" + host.pendingBattleId + R"("})");
    ASSERT_TRUE(pumpUntil([&] { return !lateClient->messages("entry_failed").empty(); }));
    EXPECT_EQ(lateClient->messages("entry_failed")[0]->intValue("status"), -3);
}

TEST_F(BattleServerTest, TheDefaultBattleUsesEveryKindOfEventAndGivesItsOutcomeToTheWorld) {
    sandbox::PlayerRecord& host = enteringPlayer("Host");
    auto client = connect(host.userId);
    enter(*client, host);
    // Looks at the newest record only, so play stops as soon as the record with stage_clear has
    // arrived.
    ASSERT_TRUE(playUntil(*client, [&] {
        const auto records = client->records();
        return !records.empty() && holds(records.back(), "stage_clear");
    }));
    const std::vector<std::string>& all = sandbox::BattleScript::eventKinds();
    // Pins the number of kinds, so adding a kind to the script fails here until this test is
    // updated.
    EXPECT_EQ(all.size(), 36u);
    // Both ends are compared with the full list: what the client could read and what the room says
    // it sent. A kind that is missing on one side only points to the transport.
    EXPECT_EQ(kinds(client->records()), std::set<std::string>(all.begin(), all.end()));
    EXPECT_EQ(battleOf(host)->kindsSent(), std::set<std::string>(all.begin(), all.end()));

    // A bot joined before the second wave and one fell and came back.
    bool joined = false;
    // Each change event overwrites the flag, so it tells about the last one: its first newcomer
    // must have index 3.
    for (const engine::Array* record : client->records()) {
        for (std::size_t i = 0; i < record->count(); ++i) {
            const engine::Dictionary* event = record->getDictionary(i);
            if (event->stringValue("event") == "change") joined = event->getArray("commer_indexes")->intValue(0) == 3;
        }
    }
    EXPECT_TRUE(joined);

    // The outcome is read from the player's record, which shows that the room passed it on to the
    // world. The host was the only person, yet three fellows are listed.
    const sandbox::BattleOutcome& outcome = host.lastBattle;
    EXPECT_EQ(outcome.battleId, host.pendingBattleId);
    EXPECT_TRUE(outcome.cleared);
    EXPECT_GT(outcome.coin, 0);
    EXPECT_FALSE(outcome.dropUnitIds.empty());
    EXPECT_EQ(outcome.fellowUserIds.size(), 3u);
}

TEST_F(BattleServerTest, TwoBattlesNeverCross) {
    sandbox::PlayerRecord& first = enteringPlayer("First");
    sandbox::PlayerRecord& second = enteringPlayer("Second");
    auto firstClient = connect(first.userId);
    auto secondClient = connect(second.userId);
    firstClient->send(R"({"request":"entry","stage_id":1})");
    secondClient->send(R"({"request":"entry","stage_id":1})");
    // Both battles must have begun to send records before the message goes out, otherwise its
    // absence at the second client would prove nothing.
    ASSERT_TRUE(waitFor([&] { return !firstClient->records().empty() && !secondClient->records().empty(); }));
    firstClient->send(R"({"request":"vorl","y":5,"vorl":"hello"})");
    ASSERT_TRUE(pumpUntil([&] { return !firstClient->messages("vorl").empty(); }));
    // The sender has its own message back by now. The extra time lets a copy sent to the wrong
    // battle arrive before its absence is checked.
    settleFor(0.3f);
    EXPECT_TRUE(secondClient->messages("vorl").empty());
    EXPECT_EQ(world.battle().battleCount(), 2u);
    // Searches the raw text of every frame, whatever its kind, for the other player's name. The
    // quotes limit the match to a whole JSON string.
    for (const std::string& text : secondClient->frames()) EXPECT_EQ(text.find("\"First\""), std::string::npos);
    for (const std::string& text : firstClient->frames()) EXPECT_EQ(text.find("\"Second\""), std::string::npos);
}

TEST_F(BattleServerTest, MessagesOfTheTurnGoToThePlayersOfTheBattle) {
    sandbox::PlayerRecord& host = enteringPlayer("Host");
    sandbox::PlayerRecord& joiner = enteringPlayer("Joiner", host.pendingBattleId);
    auto hostClient = connect(host.userId);
    enter(*hostClient, host);
    auto joinerClient = connect(joiner.userId);
    joinerClient->send(R"({"request":"join","battle_id":")" + host.pendingBattleId + R"("})");
    // The join goes out only after enter has opened the battle, since a battle that does not exist
    // refuses joins with -1. Both clients must then have records before play goes on.
    ASSERT_TRUE(waitFor([&] { return joinerClient->records().size() >= 1 && hostClient->records().size() >= 2; }));
    // Only the host's client answers records here, and the joiner's stays quiet while the room
    // moves on to the choosing phase.
    ASSERT_TRUE(playUntil(*hostClient, [&] { return battleOf(host)->phase() == sandbox::BattleRoom::Phase::Choosing; }));
    const int joinerSeat = battleOf(host)->state().seatOf(joiner.userId);
    // Seat 0 is the host's, so the joiner's must be above it. This also stops the test on a
    // negative result before the seat is used as an index below.
    ASSERT_GT(joinerSeat, 0);

    hostClient->send(R"({"request":"select_kiv","kiv_index":2,"use_skill":true})");
    hostClient->send(R"({"request":"targetting","target":1})");
    hostClient->send(R"({"request":"yell","target":)" + std::to_string(joinerSeat) + R"(,"point":1})");
    // Frames come in order: once the yell is there, so is the choice before it.
    ASSERT_TRUE(pumpUntil([&] { return !joinerClient->messages("yell").empty() && !hostClient->messages("yell").empty(); }));
    for (BattleWireClient* client : {hostClient.get(), joinerClient.get()}) {
        // Takes the last choose message, because earlier ones may have arrived while the battle
        // was played up to this point.
        const auto chosen = client->messages("choose");
        ASSERT_FALSE(chosen.empty());
        EXPECT_EQ(chosen.back()->intValue("by"), 0);
        EXPECT_EQ(chosen.back()->intValue("kiv"), 2);
        EXPECT_TRUE(chosen.back()->boolValue("use_skill"));
    }
    // The target goes to the other player and is not echoed to its sender. No extra wait is
    // needed, as the later yell has already reached both.
    EXPECT_EQ(joinerClient->messages("targetting").size(), 1u);
    EXPECT_TRUE(hostClient->messages("targetting").empty());
    // Both arrays are indexed by seat: the joiner's entry in receives went up by the 1 point sent,
    // and the host's entry in reserves is down to 0.
    const engine::Dictionary* yell = joinerClient->messages("yell")[0];
    EXPECT_EQ(yell->getArray("receives")->intValue(static_cast<std::size_t>(joinerSeat)), 1);
    EXPECT_EQ(yell->getArray("reserves")->intValue(0), 0);  // one point earned in the turn, spent

    // Nothing is left to yell with; a continue needs a dying player and three stones.
    hostClient->send(R"({"request":"yell","target":-1,"point":1})");
    hostClient->send(R"({"request":"resurrect"})");
    settleFor(0.3f);
    // The count stays at the one yell from before. The living host's resurrect gets no answer at
    // all, unlike a dying player short of stones, who is told that it failed.
    EXPECT_EQ(joinerClient->messages("yell").size(), 1u);
    EXPECT_TRUE(hostClient->messages("resurrecting").empty());
}

// True once any received record tells of this seat's death. Records are never discarded, so it
// stays true even after the player is revived.
bool fell(const std::vector<engine::Array*>& records, int seat) {
    for (const engine::Array* record : records) {
        for (std::size_t i = 0; i < record->count(); ++i) {
            const engine::Dictionary* event = record->getDictionary(i);
            if (event->stringValue("event") == "player_died" && event->intValue("died") == seat) return true;
        }
    }
    return false;
}

TEST_F(BattleServerTest, AFallenPlayerContinuesForThreeStones) {
    sandbox::PlayerRecord& host = enteringPlayer("Host");
    // Exactly three stones, split over both kinds, so the continue has to draw on free and paid
    // ones together.
    host.freeVc = 2;
    host.paidVc = 1;
    // Set before the entry, so that it is in force from the battle's first turn.
    world.battle().switches().set(host.userId, BattleSwitch::die());
    auto client = connect(host.userId);
    enter(*client, host);
    ASSERT_TRUE(playUntil(*client, [&] { return fell(client->records(), 0); }));
    EXPECT_EQ(battleOf(host)->state().seats[0].vital, "dying");
    client->send(R"({"request":"resurrect"})");
    ASSERT_TRUE(pumpUntil([&] { return !client->messages("resurrecting").empty(); }));
    const engine::Dictionary* answer = client->messages("resurrecting")[0];
    EXPECT_EQ(answer->stringValue("status"), "success");
    EXPECT_EQ(answer->intValue("id"), host.userId);
    // Only the sum is checked, 2 + 1 - 3 = 0, which leaves open the order in which the two kinds
    // are spent.
    EXPECT_EQ(answer->getDictionary("vc")->intValue("free_vc") + answer->getDictionary("vc")->intValue("paid_vc"), 0);
    EXPECT_EQ(battleOf(host)->state().seats[0].vital, "living");
    // The seat is living as soon as the answer is out, but the resurrect event comes in a record,
    // so the battle has to be played on to see it.
    ASSERT_TRUE(playUntil(*client, [&] { return kinds(client->records()).count("resurrect") > 0; }));
}

TEST_F(BattleServerTest, AFallenPlayerWithoutStonesDiesThreeTurnsLater) {
    sandbox::PlayerRecord& host = enteringPlayer("Host");
    // One stone short of the price of three.
    host.freeVc = 2;
    host.paidVc = 0;
    world.battle().switches().set(host.userId, BattleSwitch::die());
    auto client = connect(host.userId);
    enter(*client, host);
    ASSERT_TRUE(playUntil(*client, [&] { return fell(client->records(), 0); }));
    // Kept to measure the delay: a player who fell in turn 2 would be dead in turn 5, and the
    // battle goes on in between.
    const int fellIn = battleOf(host)->state().turn;
    client->send(R"({"request":"resurrect"})");
    ASSERT_TRUE(pumpUntil([&] { return !client->messages("resurrecting").empty(); }));
    EXPECT_EQ(client->messages("resurrecting")[0]->stringValue("status"), "failed");
    ASSERT_TRUE(playUntil(*client, [&] { return !client->messages("youdied").empty(); }));
    EXPECT_EQ(battleOf(host)->state().seats[0].vital, "dead");
    EXPECT_EQ(battleOf(host)->state().turn, fellIn + 3);
}

TEST_F(BattleServerTest, ADroppedPlayerKeepsItsSeatAndReconnectsToTheStateTheServerHolds) {
    sandbox::PlayerRecord& host = enteringPlayer("Host");
    auto client = connect(host.userId);
    enter(*client, host);
    ASSERT_TRUE(playUntil(*client, [&] { return battleOf(host)->state().turn == 2; }));
    world.battle().switches().set(host.userId, BattleSwitch::drop());
    // The server ends the connection here, and the client learns of it through onClose.
    ASSERT_TRUE(waitFor([&] { return client->closed(); }, 5));
    const int turn = battleOf(host)->state().turn;
    // Thirty seconds stay below the minute after which an abandoned battle ends, so the room is
    // still there to return to.
    testing::runFor(30.0f);
    EXPECT_EQ(battleOf(host)->state().turn, turn);  // the battle waits while nobody is there

    // A new connection with the same player id. The first client stays closed and plays no further
    // part.
    auto again = connect(host.userId);
    again->send(R"({"request":"reconnect"})");
    ASSERT_TRUE(pumpUntil([&] { return !again->messages("reconnect").empty(); }));
    const engine::Dictionary* answer = again->messages("reconnect")[0];
    EXPECT_EQ(answer->intValue("status"), 1);
    EXPECT_EQ(answer->getArray("players")->getDictionary(0)->intValue("id"), host.userId);
    // Compared with the room's present state instead of fixed numbers, so the check holds whatever
    // wave the battle has reached.
    EXPECT_EQ(answer->getArray("enemies")->count(), battleOf(host)->state().foes.size());
    EXPECT_EQ(answer->getDictionary("stage")->intValue("wave_num"), battleOf(host)->state().wave);
    EXPECT_NE(answer->getNumber("wait"), nullptr);
    ASSERT_TRUE(playUntil(*again, [&] { return battleOf(host)->cleared(); }));

    // Away for more than a minute, the battle ends, and a reconnection is refused.
    again->close();
    testing::runFor(61.0f);
    // The ended room can still be looked up by its id, yet a reconnect to it gets the same -1 as
    // one without a battle.
    EXPECT_TRUE(battleOf(host)->ended());
    auto late = connect(host.userId);
    late->send(R"({"request":"reconnect"})");
    ASSERT_TRUE(pumpUntil([&] { return !late->messages("reconnect").empty(); }));
    EXPECT_EQ(late->messages("reconnect")[0]->intValue("status"), -1);
}

TEST_F(BattleServerTest, SilentAndBrokenSwitches) {
    sandbox::PlayerRecord& host = enteringPlayer("Host");
    auto client = connect(host.userId);
    enter(*client, host);
    ASSERT_TRUE(playUntil(*client, [&] { return battleOf(host)->phase() == sandbox::BattleRoom::Phase::Choosing; }));

    world.battle().switches().set(host.userId, BattleSwitch::broken());
    // The broken switch shows in two steps: first a frame that is not JSON at all, then one that
    // parses as a record but holds 35 events.
    ASSERT_TRUE(waitFor([&] {
        const auto frames = client->frames();
        return std::any_of(frames.begin(), frames.end(), [](const std::string& text) {
            return engine::json::parse(text) == nullptr;
        });
    }, 2));
    ASSERT_TRUE(waitFor([&] {
        const auto records = client->records();
        return !records.empty() && records.back()->count() == 35;
    }, 2));
    const engine::Dictionary* mistyped = client->records().back()->getDictionary(0);
    // The record is readable, but its first event has no interval that can be read as a number.
    EXPECT_EQ(mistyped->getNumber("interval"), nullptr);

    world.battle().switches().set(host.userId, BattleSwitch::silent());
    // Counted after the broken frames have come in, so any frame during the next 20 simulated
    // seconds would raise it.
    const std::size_t heard = client->frames().size();
    client->send(R"({"request":"ping","sequence":1})");
    client->send(R"({"request":"skip"})");
    testing::runFor(20.0f);
    EXPECT_EQ(client->frames().size(), heard);
    // Silence lasts until it is cleared, unlike a refusal, which is spent by one request.
    world.battle().switches().clear(host.userId);
    client->send(R"({"request":"ping","sequence":2})");
    ASSERT_TRUE(pumpUntil([&] { return !client->messages("pong").empty(); }));
    // The first pong answers ping 2, so the ping sent during the silence was discarded and not
    // answered late.
    EXPECT_EQ(client->messages("pong")[0]->intValue("sequence"), 2);
}

}  // namespace
