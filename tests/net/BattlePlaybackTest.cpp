/*
 * Plays battle records through a battle screen joined to a test server, and checks what is played,
 * when, and which request follows. A delivered record plays its first event at once and each later
 * one when the intervals before it have passed; at the end comes a ready request or, after a stage
 * clear, the move to the tips. Intervals run on frame time, which the tests step by hand, while
 * requests need real time to reach the server, so both are waited for in turn. Apart from the test
 * that builds its own screen, each test calls openBattle() before it touches the controller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "engine/base/Number.h"
#include "engine/sam/SamNode.h"
#include "tests/Battle/BattleScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::participant;

// Frames in one second of play, so an interval of 1.5 seconds takes 90 of them.
constexpr int kFrame60 = 60;

class BattlePlaybackTest : public kivtest::BattleScreenFixture {
protected:
    // A ready request names in its "for" field what the player is ready for, so "battle" and
    // "distribute" are counted apart.
    std::size_t readies(const std::string& what) {
        std::size_t count = 0;
        for (const kivtest::BattleRequest& request : requestsNamed("ready")) {
            count += request.fields->stringValue("for") == what ? 1 : 0;
        }
        return count;
    }
    // Runs whole frames of frame time, then waits for what they sent to arrive.
    void runFramesAndSettle(int frames) {
        testing::runFrames(frames);
        // The condition never holds, so the full 0.1 seconds pass; a request that should not exist
        // gets time to show up before a test counts zero.
        testing::pumpUntil([] { return false; }, 0.1f);
    }
};

TEST_F(BattlePlaybackTest, ADealRecordOpensTheHandSelectionAndAsksToFightAfterItsIntervals) {
    openBattle();
    deliver(R"({"record":[{"event":"turn_start","interval":1.5},{"event":"distribute","interval":0.5}],"duration":2})");
    EXPECT_EQ(controller->getPhase(), BattleController::HandSelection);
    ASSERT_EQ(controller->played.size(), 1u);
    EXPECT_EQ(controller->played[0].name, "turn_start");
    runFramesAndSettle(90);
    ASSERT_EQ(controller->played.size(), 2u);
    EXPECT_EQ(controller->played[1].atMs - controller->played[0].atMs, 1500);
    // The ready waits for the last interval too: 1.5 + 0.5 seconds are 120 frames, so after 119
    // nothing may have been sent.
    runFramesAndSettle(29);
    EXPECT_EQ(readies("battle"), 0u);
    runFramesAndSettle(1);
    ASSERT_TRUE(pump([&] { return readies("battle") == 1; }));
    EXPECT_EQ(readies("distribute"), 0u);
    EXPECT_EQ(controller->getPhase(), BattleController::ReadySent);
}

TEST_F(BattlePlaybackTest, AnyOtherRecordAsksForTheNextDealAndOddEntriesAreSkipped) {
    openBattle();
    deliver(R"({"record":[{"event":"roll","interval":1},"roll",{"interval":2},{"event":3},null,{"event":"turn_end"}]})");
    EXPECT_EQ(controller->getPhase(), BattleController::Playing);
    EXPECT_EQ(controller->playedNames(), (std::vector<std::string>{"roll"}));
    // The skipped entry with interval 2 adds no time, so turn_end is due after 60 frames. It has
    // no interval itself, which counts as zero, and the ready follows directly.
    runFramesAndSettle(kFrame60);
    EXPECT_EQ(controller->playedNames(), (std::vector<std::string>{"roll", "turn_end"}));
    ASSERT_TRUE(pump([&] { return readies("distribute") == 1; }));
}

TEST_F(BattlePlaybackTest, ANewRecordStopsTheChainStillRunningAndItsReadyIsNeverSent) {
    openBattle();
    deliver(R"({"record":[{"event":"turn_start","interval":5},{"event":"distribute","interval":5}]})");
    const int firstTag = controller->getRecordChainTag();
    deliver(R"({"record":[{"event":"roll","interval":1}]})");
    // A new chain takes the next tag, which tells it apart from the one it replaces.
    EXPECT_EQ(controller->getRecordChainTag(), firstTag + 1);
    EXPECT_TRUE(testing::logs().contains("STOP RECORD"));
    // The first record would have ended after 5 + 5 seconds, so 12 seconds would bring out its
    // ready if its chain still ran.
    runFramesAndSettle(12 * kFrame60);
    EXPECT_EQ(controller->playedNames(), (std::vector<std::string>{"turn_start", "roll"}));
    EXPECT_EQ(readies("battle"), 0u);
    EXPECT_EQ(readies("distribute"), 1u);
}

TEST_F(BattlePlaybackTest, AnEventOutsideTheTableAddsNothingSoTheReadyGoesAtOnce) {
    // The screen here runs on a plain BattleController without a list of played events, so the
    // result is judged by what reaches the server.
    controller = nullptr;
    auto* real = BattleController::create();
    screen = BattleLayer::createBattleLayer(stage(), BattleLayer::NewEntry, real);
    screen->retain();
    scene->addChild(screen);
    client = server.waitForClient(kRealSeconds);
    // The opening request must be in first, so that the ready is known to be the second frame.
    waitForRequests(1);
    server.send(client, R"({"record":[{"event":"no_such_event","interval":3}]})");
    ASSERT_TRUE(pump([&] { return frames.of(client).size() == 2; }));
    EXPECT_EQ(lastRequest().name(), "ready");
    EXPECT_EQ(lastRequest().fields->stringValue("for"), "distribute");
    EXPECT_EQ(BattleController::getEvent("no_such_event"), nullptr);
}

TEST_F(BattlePlaybackTest, TheStageClearHidesTheContinueOfferAndLeavesForTheTipsAtTheEnd) {
    openBattle();
    screen->getContinueLayer()->setVisible(true);
    deliver(R"({"record":[{"event":"wave_clear","interval":1},{"event":"stage_clear","interval":2}]})");
    // The clear counts from the record's arrival, a second before stage_clear has its turn.
    EXPECT_TRUE(controller->isCleared());
    EXPECT_FALSE(screen->getContinueLayer()->isVisible());
    // The intervals add up to 3 seconds or 180 frames; this stops one frame short.
    runFramesAndSettle(179);
    EXPECT_EQ(dynamic_cast<DungeonTipsLayer*>(shownScreen()), nullptr);
    runFramesAndSettle(1);
    testing::runFor(0.35f);
    EXPECT_NE(dynamic_cast<DungeonTipsLayer*>(shownScreen()), nullptr);
    EXPECT_EQ(readies("distribute"), 0u);
    // Once cleared, dying changes nothing.
    controller->onDying();
    EXPECT_FALSE(screen->getContinueLayer()->isVisible());
}

TEST_F(BattlePlaybackTest, ARecordHidesTheReconnectOfferAndTheIndicatorAndGivesTouchBack) {
    openBattle();
    controller->setReconnectConfirmVisible(true);
    screen->showReconnectIndicator(true);
    deliver(R"({"record":[]})");
    EXPECT_FALSE(screen->getReconnectConfirmLayer()->isVisible());
    EXPECT_FALSE(screen->getReconnectIndicator()->isVisible());
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(controller->getRecordChainTag(), 0);  // an empty record plays nothing
}

TEST_F(BattlePlaybackTest, HandsAreDealtOnlyToLivingParticipantsFromThreeDeckPositions) {
    openBattle();
    const std::string deck = R"(,"deck":[{"id":1,"lv":1,"action_lv":1,"character_id":1},{"id":2,"lv":1,"action_lv":1,
        "character_id":1},{"id":3,"lv":1,"action_lv":1,"character_id":1}]})";
    // Participant 8 has no hit points and 9 is marked dead, so each fails one half of the living
    // check; 10 passes both and differs only in its hand.
    seat({R"({"id":4101,"hp":50,"vital":"living")" + deck, R"({"id":8,"hp":0,"vital":"living")" + deck,
          R"({"id":9,"hp":20,"vital":"dead")" + deck, R"({"id":10,"hp":20,"vital":"living")" + deck});
    // The numbers are deck positions. With three cards 0 to 2 are valid, so the 7 leaves its slot
    // empty. The "x" voids the whole hand of participant 10, even its valid 1, and the fifth hand
    // has no player to go to.
    controller->updateHands(kivtest::array(R"([[2,0,7],[0,1,2],[0,1,2],[1,"x",2],[0,1,2]])"));
    const BattlePlayer* me = controller->getPlayer(0);
    EXPECT_EQ(me->getKivFromHand(0), me->getKivFromDeck(2));
    EXPECT_EQ(me->getKivFromHand(1), me->getKivFromDeck(0));
    EXPECT_EQ(me->getKivFromHand(2), nullptr);
    for (int index = 1; index < 4; ++index) EXPECT_EQ(controller->getPlayer(index)->getKivFromHand(0), nullptr) << index;
    // A null list means no change, not empty hands.
    controller->updateHands(nullptr);
    EXPECT_EQ(me->getKivFromHand(0), me->getKivFromDeck(2));

    // The entry that is no object is dropped without leaving a gap, so three entries give two
    // enemies.
    controller->setEnemies(kivtest::array(R"([{"id":1,"index":0,"hp":9},"x",{"id":2,"index":1}])"));
    ASSERT_EQ(controller->getEnemies().size(), 2u);
    EXPECT_EQ(controller->getEnemies()[0].getHp(), 9);
    EXPECT_TRUE(controller->addKnownPlayerId(8));
    EXPECT_FALSE(controller->addKnownPlayerId(8));
}

}  // namespace
