/*
 * Runs ScoutManager against a test game server and checks when it polls for the number of scouts
 * and what each kind of answer does to that number. Creating the manager starts the first poll,
 * and frame time played by the tests triggers the later ones. Requests and answers travel in real
 * time, so the tests play frames first and then pump until something arrives or a short wait runs
 * out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/SaveDataManager.h"
#include "Classes/ScoutManager.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/SigningGameServer.h"

namespace {

using testsupport::SigningGameServer;

constexpr int kUserId = 9191;
constexpr const char* kAccountId = "acct-scout-3";
constexpr const char* kSessionId = "sess-scout-3";
constexpr const char* kPath = "/user/scout/number_of";
constexpr float kRealSecondsToWait = 10;
// Spent in full whenever a test has to show that nothing more arrives, so it adds directly to the
// running time.
constexpr float kQuietRealSeconds = 0.3f;
constexpr float kPeriod = 300.0f;
constexpr float kLargeFrame = 0.5f;

class ScoutManagerTest : public testsupport::SignedInFixture {
protected:
    ScoutManagerTest() : SignedInFixture(kUserId, kAccountId, kSessionId) {
        // Set before a test first calls getInstance, so the poll made at once already finds this
        // answer.
        answer(R"({"status":1,"number_of_scout":4})");
    }
    // Drops the singleton, so the next test gets a new manager that polls at once and has no
    // number or elapsed time left over.
    ~ScoutManagerTest() override { ScoutManager::destroyInstance(); }

    void answer(const std::string& body, int httpStatus = 200) {
        server.on(kPath, SigningGameServer::Signing::AccountAndSession, {httpStatus, body});
    }

    std::size_t polls() const { return acceptedRequestsTo(kPath); }

    // Frame time forward in large frames (one timer call per frame at most), then time for the
    // requests sent meanwhile to arrive.
    std::size_t pollsAfter(float seconds, std::size_t expected) {
        engine::testing::runFrames(static_cast<int>(seconds / kLargeFrame), kLargeFrame);
        // Here expected is the count that should not be exceeded yet. If no further poll comes,
        // the wait lasts its full length; if one does, it ends early and the higher count is
        // returned.
        engine::testing::pumpUntil([&] { return polls() > expected; }, kQuietRealSeconds);
        return polls();
    }

    void waitFor(const std::function<bool()>& condition) {
        ASSERT_TRUE(engine::testing::pumpUntil(condition, kRealSecondsToWait));
    }

    // Gives an answer on its way time to be delivered; for answers that leave no trace.
    static void settle() {
        engine::testing::pumpUntil([] { return false; }, kQuietRealSeconds);
    }
};

TEST_F(ScoutManagerTest, AsksAtOnceThenEveryFiveMinutes) {
    ScoutManager* scouts = ScoutManager::getInstance();
    waitFor([&] { return scouts->getScoutsNumber() == 4; });
    EXPECT_EQ(polls(), 1u);
    // The frames played add up to 299, 300.5, 599.5 and 601 seconds after the four calls, so polls
    // fall due just before the second and the fourth check.
    EXPECT_EQ(pollsAfter(kPeriod - 1.0f, 1), 1u);
    EXPECT_EQ(pollsAfter(1.5f, 1), 2u);
    EXPECT_EQ(pollsAfter(kPeriod - 1.0f, 2), 2u);
    EXPECT_EQ(pollsAfter(1.5f, 2), 3u);
    settle();  // no answer left on its way when the test ends
}

TEST_F(ScoutManagerTest, APlainFailureShowsNoOffersUntilTheNextGoodAnswerAndARoutedOneChangesNothing) {
    ScoutManager* scouts = ScoutManager::getInstance();
    waitFor([&] { return scouts->getScoutsNumber() == 4; });

    struct Case {
        std::string body;
        int httpStatus;
        int expected;
    };
    // The order matters, as each case starts from the number the previous one left. The 503 answer
    // carries 7 but must leave the 2 from the case before, while the 500 answer and the good
    // status without a number both give 0. The last case shows that a good answer brings the
    // offers back.
    const std::vector<Case> cases = {
        {R"({"status":1,"number_of_scout":2})", 200, 2},
        {R"({"status":1,"number_of_scout":7})", 503, 2},
        {R"({"status":1,"number_of_scout":7})", 500, 0},
        {R"({"status":1})", 200, 0},
        {R"({"status":1,"number_of_scout":6})", 200, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.httpStatus));
        answer(c.body, c.httpStatus);
        const std::size_t before = polls();
        // 300 / 0.5 + 1 gives 601 frames, or 300.5 seconds: enough for one more poll and too short
        // for two.
        engine::testing::runFrames(static_cast<int>(kPeriod / kLargeFrame) + 1, kLargeFrame);
        waitFor([&] { return polls() > before; });
        // The poll count rises when the request reaches the server, before its answer is back. The
        // 503 case changes nothing that could be waited for, so a fixed wait is used for all
        // cases.
        settle();
        EXPECT_EQ(scouts->getScoutsNumber(), c.expected);
    }
}

}  // namespace
