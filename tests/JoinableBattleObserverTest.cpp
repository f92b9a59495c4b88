/*
 * Checks the observer that asks the server how many battles can be joined, by running game time
 * forward in steps and counting the requests that reach a local test server. Two clocks are in
 * play: frame time is simulated and drives the observer's timer, while requests and answers cross
 * loopback in real time. Each test therefore runs frames first and then pumps for a short real
 * wait before it reads a count. The observer is a singleton, so the fixture destroys it after each
 * test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/JoinableBattleObserver.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/SigningGameServer.h"

namespace {

using testsupport::SigningGameServer;

constexpr int kUserId = 8080;
constexpr const char* kAccountId = "acct-poll-2";
constexpr const char* kSessionId = "sess-poll-2";
constexpr const char* kPath = "/battles/count";
constexpr float kRealSecondsToWait = 10;
// Long enough for a request sent on loopback to reach the server.
constexpr float kQuietRealSeconds = 0.3f;

class JoinableBattleObserverTest : public testsupport::SignedInFixture {
protected:
    JoinableBattleObserverTest() : SignedInFixture(kUserId, kAccountId, kSessionId) {
        answer(R"({"status":1,"count":3,"raid":2})");
    }
    // Without this the next test would inherit the old timer phase, start count and answers. A
    // derived destructor runs before its base's, so the observer goes while the signed-in session
    // still exists.
    ~JoinableBattleObserverTest() override { JoinableBattleObserver::destroyInstance(); }

    // Replaces what the server says from now on; a test may call it again between polls.
    void answer(const std::string& body, int httpStatus = 200) {
        server.on(kPath, SigningGameServer::Signing::AccountAndSession, {httpStatus, body});
    }

    std::size_t polls() const { return acceptedRequestsTo(kPath); }

    // Runs frame time forward, then gives the requests sent meanwhile time to arrive.
    std::size_t pollsAfter(float seconds, std::size_t expected) {
        engine::testing::runFor(seconds);
        // Pass the number of polls already seen. One more ends the wait at once; if none comes,
        // the full 0.3 real seconds pass, which is what lets a test claim that nothing was sent.
        engine::testing::pumpUntil([&] { return polls() > expected; }, kQuietRealSeconds);
        return polls();
    }

    // Returns void because the ASSERT macros need that.
    void waitForAnswer(const std::function<bool()>& answered) {
        ASSERT_TRUE(engine::testing::pumpUntil(answered, kRealSecondsToWait));
    }
};

TEST_F(JoinableBattleObserverTest, PollsEveryFifteenSecondsWhileAMenuIsShownAndStopsAfterItLeaves) {
    JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
    observer->startPolling();
    EXPECT_EQ(pollsAfter(14.5f, 0), 0u);
    EXPECT_EQ(pollsAfter(1.0f, 0), 1u);   // 15 s
    EXPECT_EQ(pollsAfter(14.0f, 1), 1u);  // 29.5 s
    EXPECT_EQ(pollsAfter(10.5f, 1), 2u);  // 40 s: the polls of 15 s and 30 s
    observer->stopPolling();
    EXPECT_EQ(pollsAfter(30.0f, 2), 2u);
}

TEST_F(JoinableBattleObserverTest, TheTimerTicksFromCreationSoALaterStartPollsAtTheNextTick) {
    JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
    EXPECT_EQ(pollsAfter(20.0f, 0), 0u);
    observer->startPolling();
    // 20 + 9.5 = 29.5 s since creation. A timer begun by startPolling would put its first poll at
    // 35 s instead.
    EXPECT_EQ(pollsAfter(9.5f, 0), 0u);  // 29.5 s
    EXPECT_EQ(pollsAfter(1.0f, 0), 1u);  // 30 s
}

TEST_F(JoinableBattleObserverTest, AFadedMoveBetweenTwoMenuScreensKeepsPolling) {
    JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
    observer->startPolling();  // the first screen
    engine::testing::runFor(5.0f);
    observer->startPolling();  // the next screen enters before the first one exits
    observer->stopPolling();
    // Two starts and one stop leave one screen still counted.
    EXPECT_TRUE(observer->isPolling());
    // 5 + 10.5 = 15.5 s, so the tick of 15 s has polled.
    EXPECT_EQ(pollsAfter(10.5f, 0), 1u);
    observer->stopPolling();  // the second screen leaves
    observer->stopPolling();  // an unmatched stop does not count below zero
    EXPECT_FALSE(observer->isPolling());
    EXPECT_EQ(pollsAfter(15.0f, 1), 1u);
    observer->startPolling();
    // The clock now stands at 45.5 s: the tick of 30 s passed unpolled, and that of 45 s polls
    // because a single start is enough after the surplus stop.
    EXPECT_EQ(pollsAfter(15.0f, 1), 2u);
}

TEST_F(JoinableBattleObserverTest, AnswersSetBothCountsAndFailuresKeepThem) {
    JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
    EXPECT_EQ(observer->getCount(), 0);
    EXPECT_EQ(observer->getRaidCount(), -1);
    EXPECT_FALSE(observer->isRaidEventExists());
    observer->startPolling();

    struct Case {
        std::string body;
        int httpStatus;
        int count;
        int raidCount;
    };
    // The order matters, since both failures must keep the 4 and 0 of the case before them. A
    // missing raid field reads as -1 and a negative count as 0.
    const std::vector<Case> cases = {
        {R"({"status":1,"count":3,"raid":2})", 200, 3, 2},
        {R"({"status":1,"count":5})", 200, 5, -1},
        {R"({"status":1,"count":-7,"raid":0})", 200, 0, 0},
        {R"({"status":1,"count":4,"raid":0})", 200, 4, 0},
        {R"({"status":1,"count":9,"raid":9})", 500, 4, 0},
        {R"({"status":1,"count":9,"raid":9})", 503, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.httpStatus));
        answer(c.body, c.httpStatus);
        // Taken before the frames run, because the server's total grows over the whole test.
        const std::size_t before = polls();
        engine::testing::runFor(15.0f);
        waitForAnswer([&] { return polls() > before; });
        // Failures leave no trace to wait for: give every answer the same time to arrive.
        engine::testing::pumpUntil([] { return false; }, kQuietRealSeconds);
        EXPECT_EQ(observer->getCount(), c.count);
        EXPECT_EQ(observer->getRaidCount(), c.raidCount);
        EXPECT_EQ(observer->isRaidEventExists(), c.raidCount >= 0);
    }
}

}  // namespace
