/*
 * Checks how a battle copes with silence, lost connections, death, exits and early destruction.
 * Three clocks matter: the keep-alive only measures and logs, the watchdog offers a reconnection
 * when no record comes in time, and a reconnection attempt has a limit of its own. Most paths end
 * in the reconnect offer or in the tips screen, which appears a fraction of a second after the
 * exit starts. runFor() moves the game's time, while pump() and pumpUntil() wait for the network,
 * so a test picks the one that its event depends on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/PingPong.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/LayoutNames.h"
#include "engine/testing/Input.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "tests/Battle/BattleScreenFixture.h"
#include "tests/PlayedSounds.h"

namespace {

namespace testing = engine::testing;
using kivtest::participant;

class BattleSafetyTest : public kivtest::BattleScreenFixture {
protected:
    bool confirmationShown() const { return screen->getReconnectConfirmLayer()->isVisible(); }
    bool tipsShown() const { return dynamic_cast<DungeonTipsLayer*>(shownScreen()) != nullptr; }
    // A dying player is seated with 0 hit points so that both fields agree; the other seats hold
    // one healthy partner and two empty places.
    void seatMe(const std::string& vital = "living") {
        seat({participant(kMyId, vital == "dying" ? 0 : 100, vital), participant(8), "null", "null"});
    }
};

// --- The keep-alive ----------------------------------------------------------------------------------

TEST(PingPongTest, PingsMeasureTheirPongsAndReportOnlyThoseThatNeverCame) {
    engine::testing::Harness harness;
    std::vector<long> sent;
    int timeouts = 0;
    {
        kiv::battle::PingPong keepAlive;
        keepAlive.setPingSender([&](long sequence) { sent.push_back(sequence); });
        keepAlive.setTimeoutCallback([&] { ++timeouts; });
        // A ping goes out every 5 seconds, the first after a full interval and not at once, and
        // each has 3 seconds to be answered.
        keepAlive.startPinging(5000, 3000);
        EXPECT_EQ(keepAlive.getTimeout(), 3000);
        testing::runFor(5.0f);
        ASSERT_EQ(sent, (std::vector<long>{1}));
        // Read in the same frame as ping 1 went out, so it equals the sending time and a pong 120
        // ms later measures exactly 120.
        const std::uint64_t now = static_cast<std::uint64_t>(engine::clock::nowUnixMs());
        EXPECT_EQ(keepAlive.onPong(1, now + 120), 120u);
        EXPECT_EQ(keepAlive.onPong(1, now + 200), 0u);  // answered already
        EXPECT_EQ(keepAlive.onPong(9, now + 200), 0u);  // never sent
        EXPECT_EQ(keepAlive.getPingTimes().size(), 1u);
        testing::runFor(5.0f);  // ping 2, whose pong never comes
        ASSERT_EQ(sent.size(), 2u);
        // Ping 2 left at 10 seconds and is overdue at 13. The checks at 12.9 and 13.1 enclose that
        // moment, and the single timeout also shows that the answered ping 1 raised none.
        testing::runFor(2.9f);
        EXPECT_EQ(timeouts, 0);
        testing::runFor(0.2f);
        EXPECT_EQ(timeouts, 1);
        EXPECT_TRUE(testing::logs().contains("Ping Timeout! Sequence:2"));
        keepAlive.stop();
        // Two more pings would fall due in these 10 seconds if stop() had left the timer running.
        testing::runFor(10.0f);
        EXPECT_EQ(sent.size(), 2u);
    }
    EXPECT_TRUE(testing::logs().contains("1:120msec"));
}

TEST_F(BattleSafetyTest, APongIsMeasuredAndALostOneOnlyLogged) {
    openBattle();
    // The duration of 100 keeps the watchdog about 110 seconds away, so an offer within this test
    // could only come from the lost ping.
    deliver(R"({"record":[],"duration":100})");
    testing::runFor(5.0f);
    waitForRequests(2);
    deliver(R"({"name":"pong","sequence":1,"date":1704067205})");
    // The server sends its date in seconds, and the log shows it in milliseconds, hence the three
    // added zeros.
    EXPECT_TRUE(testing::logs().contains("SERVER DATE:1704067205000"));
    EXPECT_EQ(controller->getPingPong().getPingTimes().size(), 1u);
    testing::runFor(10.1f);  // ping 2 gets no pong
    EXPECT_TRUE(testing::logs().contains("Ping Timeout! Sequence:2"));
    EXPECT_FALSE(confirmationShown());
    EXPECT_TRUE(inputEnabled());
}

// --- The watchdog ---------------------------------------------------------------------------------------

TEST_F(BattleSafetyTest, TheWatchdogOffersAReconnectionOnlyAfterARecordsDurationAndTenSeconds) {
    openBattle();
    deliver(R"({"record":[],"duration":20})");
    // The limit is the record's 20 seconds plus 10; the two checks lie at 29.98 and 30.02 seconds.
    testing::runFor(29.98f);
    EXPECT_FALSE(confirmationShown());
    testing::runFor(0.04f);
    EXPECT_TRUE(confirmationShown());
    // Zero means that the watchdog is disarmed, so it cannot fire again behind the open offer.
    EXPECT_EQ(controller->getSentinelDeadline(), 0u);
    EXPECT_TRUE(inputEnabled());
    // The keep-alive stopped with the offer.
    const long pings = controller->getPingPong().getSequence();
    // Without this check the comparison below would also pass for a keep-alive that had never sent
    // anything.
    EXPECT_GT(pings, 0);
    testing::runFor(10.0f);
    EXPECT_EQ(controller->getPingPong().getSequence(), pings);
}

TEST_F(BattleSafetyTest, CancellingTheReconnectionLeavesForTheTips) {
    openBattle();
    server.dropClient(client);
    ASSERT_TRUE(pump([&] { return confirmationShown(); }));
    testing::tap(testing::findByMember(screen->getReconnectConfirmLayer(), "disconnectButton"));
    testing::runFor(0.4f);
    EXPECT_TRUE(tipsShown());
}

TEST_F(BattleSafetyTest, AReconnectionThatMeetsSilenceOffersItAgainAfterFiveSeconds) {
    openBattle();
    server.dropClient(client);
    ASSERT_TRUE(pump([&] { return confirmationShown(); }));
    testing::tap(testing::findByMember(screen->getReconnectConfirmLayer(), "reconnectButton"));
    // One frame handles the tap: the offer goes, the indicator comes and touch stays locked until
    // there is an outcome.
    testing::step();
    EXPECT_FALSE(confirmationShown());
    EXPECT_TRUE(screen->getReconnectIndicator()->isVisible());
    EXPECT_FALSE(inputEnabled());
    const int second = server.waitForClient(kRealSeconds);
    ASSERT_TRUE(pump([&] { return !frames.of(second).empty(); }));
    // The new connection opens with "reconnect", which must be its first frame.
    EXPECT_EQ(kivtest::decodeBattleFrame(frames.of(second).front()).name(), "reconnect");
    // The open armed the watchdog ten seconds ahead; silence brings the offer back then.
    testing::runFor(9.9f);
    EXPECT_FALSE(confirmationShown());
    testing::runFor(0.2f);
    EXPECT_TRUE(confirmationShown());
    EXPECT_TRUE(inputEnabled());
}

TEST_F(BattleSafetyTest, AReconnectionThatCannotConnectOffersItAgainAfterFiveSeconds) {
    openBattle();
    // Stalled before the drop, so that the next connection attempt is the one left without a
    // handshake and the watchdog armed by an open plays no part.
    server.stallHandshake(true);
    server.dropClient(client);
    ASSERT_TRUE(pump([&] { return confirmationShown(); }));
    screen->getReconnectConfirmLayer()->onReconnectButtonTapped(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    testing::runFor(4.9f);
    EXPECT_FALSE(confirmationShown());
    // The attempt gives up after 5 seconds, between the checks at 4.9 and 5.1.
    testing::runFor(0.2f);
    EXPECT_TRUE(confirmationShown());
}

// --- Death ------------------------------------------------------------------------------------------

TEST_F(BattleSafetyTest, DyingWithThreeStonesOffersTheContinueAndWithTwoEndsTheGame) {
    player()->setVirtualCurrency(3);
    openBattle();
    seatMe();
    controller->onDying();
    EXPECT_FALSE(screen->getContinueLayer()->isVisible());
    // The offer comes about a second after the death, so it must still be hidden right after
    // onDying().
    testing::runFor(1.05f);
    EXPECT_TRUE(screen->getContinueLayer()->isVisible());
    auto* stones = dynamic_cast<engine::Label*>(testing::findByMember(screen->getContinueLayer(), "vcLabel"));
    // Continuing costs three stones, so 3 leaves 0, while the 2 stones set below are not enough
    // for an offer.
    EXPECT_EQ(stones->getString(), "3個 → 0個");
    screen->getContinueLayer()->onContinueButtonTapped(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    ASSERT_TRUE(pump([&] { return !requestsNamed("resurrect").empty(); }));

    player()->setVirtualCurrency(2);
    controller->onDying();
    // Without enough stones there is no delay: touch is locked and the game over animation runs at
    // once.
    EXPECT_FALSE(inputEnabled());
    EXPECT_TRUE(screen->getGameOverAnimation()->isPlaying());
}

TEST_F(BattleSafetyTest, AfterGameOverALateRecordStillPlaysButOnlyTheExitFollows) {
    openBattle();
    seatMe();
    controller->gameover();
    testing::runFor(1.0f);
    deliver(R"({"record":[{"event":"turn_start","interval":0.5}],"duration":0})");
    EXPECT_EQ(controller->playedNames(), (std::vector<std::string>{"turn_start"}));
    EXPECT_TRUE(inputEnabled());  // a record gives touch back even now
    // The exit is due about two seconds after gameover(). The record's chain ends after 0.5
    // seconds and must neither hasten nor cancel it, so the tips are still absent at 1.9.
    testing::runFor(0.9f);
    EXPECT_FALSE(tipsShown());
    testing::runFor(0.2f);
    testing::runFor(0.35f);
    EXPECT_TRUE(tipsShown());
    EXPECT_FALSE(testing::logs().contains("SENTINEL\n"));
}

TEST_F(BattleSafetyTest, TheRetireInTheContinueOfferTellsTheServerAndLeaves) {
    openBattle();
    BattleContinueLayer* offer = screen->getContinueLayer();
    offer->setVisible(true);
    offer->retire();
    ASSERT_TRUE(pump([&] { return !requestsNamed("retire").empty(); }));
    testing::runFor(0.4f);
    EXPECT_TRUE(tipsShown());
}

// --- Exits ------------------------------------------------------------------------------------------------

TEST_F(BattleSafetyTest, ASecondExitWhileLeavingIsDropped) {
    openBattle();
    // The first target wins; the extra second further down would reveal a second exit that was
    // merely postponed.
    controller->exitFromBattle("DungeonCCB/DungeonAreaSelectLayer");
    controller->exitFromBattle(LayoutNames::DungeonTipsLayer);
    EXPECT_TRUE(testing::logs().contains("already leaving"));
    testing::runFor(0.4f);
    EXPECT_EQ(shownStandIn(), "DungeonAreaSelectLayer");
    testing::runFor(1.0f);
    EXPECT_EQ(shownStandIn(), "DungeonAreaSelectLayer");
}

TEST_F(BattleSafetyTest, AConnectionErrorPopupLeavesForTheTips) {
    openBattle();
    // The error has to be set first, because the button call carries nothing that tells which
    // error the popup was about.
    controller->setError(BattleController::WebSocketError);
    controller->onPopupButtonPushed(nullptr, 0);
    testing::runFor(0.4f);
    EXPECT_TRUE(tipsShown());
}

// --- Memory ---------------------------------------------------------------------------------------------

TEST_F(BattleSafetyTest, ASocketKilledMidRecordLeavesTheChainAndTheScreenSound) {
    openBattle();
    seatMe();
    deliver(R"({"record":[{"event":"turn_start","interval":1},{"event":"roll","interval":1},{"event":"turn_end","interval":1}],"duration":3})");
    server.dropClient(client);
    ASSERT_TRUE(pump([&] { return confirmationShown(); }));
    // Playback does not depend on the socket: all three events of the 3 second record play
    // although the connection went early.
    testing::runFor(3.5f);
    EXPECT_EQ(controller->played.size(), 3u);
    screen->removeFromParent();
    screen->release();
    // The test has given up its reference, so the pointer is cleared before anything can use it
    // again. The second of frames that follows gives leftover callbacks their chance to run.
    screen = nullptr;
    testing::runFor(1.0f);
}

TEST_F(BattleSafetyTest, AScreenDestroyedWithFramesQueuedHearsNothingMore) {
    openBattle();
    for (int i = 0; i < 20; ++i) {
        server.send(client, R"({"record":[{"event":"turn_start","interval":1}],"duration":1})");
        server.send(client, R"({"name":"decide","by":1})");
    }
    // Just long enough for some of the 40 frames to arrive, so that the screen goes while others
    // may still be on their way.
    testing::pumpUntil([] { return false; }, 0.05f);
    screen->removeFromParent();
    screen->release();
    screen = nullptr;
    // There is nothing to assert: the test passes if neither late timers nor late frames touch the
    // destroyed screen.
    testing::runFor(2.0f);
    testing::pumpUntil([] { return false; }, 0.2f);
}

}  // namespace
