/*
 * Plays hand-made battle results through the result screens and checks two things that involve the
 * Java side: the achievements unlocked by level-up popups, and the review prompt on the way out.
 * SetUp answers the application version and signs the player in, then drops the Java calls made so
 * far. The level test steps through the popups and reads the recorded unlocks, while the exit test
 * first makes a review due and then leaves each result twice, without and with a raid.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/AchievementIds.h"
#include "Classes/AskReviewLayer.h"
#include "Classes/BattleResult/DungeonRaidOccurredLayer.h"
#include "Classes/BattleResult/ResultExit.h"
#include "Classes/DataManager.h"
#include "Classes/SaveDataManager.h"
#include "engine/platform/Clock.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "tests/sandbox/EarnScreenFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// Serves both as the Java side's answer and as the version the review settings are saved under;
// the two have to match for a review to be due.
constexpr const char* kVersion = "3.0.0";
constexpr int kReviewStage = 3021;

// The result screens against the sandbox as its returning player, with the Java side answering
// the application's version (which the review prompt's rule reads) and recording the game-service
// achievements.
class ResultScreensJavaSideTest : public EarnScreenFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // The answers are reset and the version is set before signing in, and the record is read last
    // so that calls from the sign-in do not count in a test.
    void SetUp() override {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        testing::setJavaAnswer("getVersion", kVersion);
        signInAsReturningPlayer();
        testing::javaCalls();
    }
    void TearDown() override { testing::clearJavaAnswers(); }

    // The achievements unlocked since the last call.
    static std::vector<std::string> unlockedAchievements() {
        std::vector<std::string> unlocked;
        for (const testing::JavaCall& call : testing::javaCalls()) {
            if (call.method == "unlockAchievement" && !call.args.empty()) unlocked.push_back(call.args.front());
        }
        return unlocked;
    }
    // This version has been played for 20 days and the review's stage is cleared.
    static void permitReview() {
        kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
        settings->setFirstInstallVersion(kVersion);
        // 20 days are 20 * 86400 = 1728000 seconds, taken from the engine's clock so that the age
        // holds whenever the test runs.
        settings->setInstallDate(kVersion, static_cast<int>(engine::clock::nowUnixSeconds() - 20 * 86400));
        settings->setReviewConditionStageId(kReviewStage);
        settings->setNoMoreReview(kVersion, false);
        DataManager::sharedDataManager()->getPlayer()->clearedStageIds = {1, kReviewStage};
    }
};

TEST_F(ResultScreensJavaSideTest, EachLevelUpPopupUnlocksTheAchievementOfItsLevelWhenThereIsOne) {
    struct Case {
        const char* what;
        int before;
        int after;
        std::vector<std::string> unlocked;
    };
    // Only some levels have an achievement. From 9 to 11 the popups for 10 and 11 both open, but
    // just the one for 10 unlocks something; from 20 to 21 nothing does.
    const std::vector<Case> cases = {
        {"19 to 20", 19, 20, {AchievementIds::LEVEL_20}},
        {"20 to 21", 20, 21, {}},
        {"9 to 11", 9, 11, {AchievementIds::LEVEL_10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataManager::sharedDataManager()->getPlayer()->setLv(c.after);
        HomeApi::BattleResult* request = handMadeResult();
        kiv::battle::Result& result = request->getResult();
        result.beforeLv = c.before;
        result.afterLv = c.after;
        result.beforeXp = Player::requiredExp(c.before);
        // One point past what the new level requires, so the result ends inside that level and not
        // on its edge.
        result.afterXp = Player::requiredExp(c.after) + 1;
        // The table runs one level past the new one, so for 9 to 11 it is filled from 9 to 12.
        levelTable(request, c.before, c.after + 1);
        DungeonEarnLayer* screen = show(request);
        ASSERT_NE(screen, nullptr);
        // There is one popup for each level gained, and each has to be closed with OK before the
        // next is looked for: 9 to 11 goes through 10 and then 11.
        for (int level = c.before + 1; level <= c.after; ++level) {
            ASSERT_TRUE(popupOpens(screen)) << level;
            ASSERT_TRUE(tapOk(screen));
        }
        // The next button shows only once the popups are done, so waiting for it ensures that the
        // counter and the unlocks are complete.
        ASSERT_TRUE(testing::runUntil([&] { return testing::findByMember(screen, "nextButton")->isVisible(); }, 3));
        EXPECT_EQ(screen->getLevelUpCounter(), c.after - c.before);
        // Reading the unlocks also empties the record, so the next case starts from nothing.
        EXPECT_EQ(unlockedAchievements(), c.unlocked);
    }
}

TEST_F(ResultScreensJavaSideTest, WithAReviewDueTheExitRuleAndTheRaidScreenAskForItOnTheWayToEachLayout) {
    permitReview();
    // Checks the precondition on its own, so a change in the review rule fails here and not as a
    // puzzling missing prompt in the cases below.
    ASSERT_TRUE(AskReviewLayer::isReviewPermitted());
    for (const ExitRuleCase& c : exitRuleCases()) {
        SCOPED_TRACE(c.what);
        kiv::battle::Result result = arrangeExit(c);
        ResultExit::leave(result);
        testing::step();
        auto* prompt = shown<AskReviewLayer>();
        ASSERT_NE(prompt, nullptr) << testing::dumpTree();
        // The prompt has to carry the layout that the exit rule would have gone to, so the player
        // still ends up there after answering.
        EXPECT_EQ(prompt->getNextCCB(), c.next);

        // With a raid, the raid screen comes first and its next button asks for the review.
        result.raid.id = 1;
        result.raid.name = "Stone Colossus";
        // The same result is left a second time, now with a raid, and the final layout has to stay
        // the same.
        ResultExit::leave(result);
        testing::step();
        auto* raid = shown<DungeonRaidOccurredLayer>();
        ASSERT_NE(raid, nullptr) << testing::dumpTree();
        engine::Node* next = testing::findByName(raid, "nextButton");
        ASSERT_NE(next, nullptr);
        testing::tap(centre(next));
        ASSERT_TRUE(testing::runUntil([] { return shown<AskReviewLayer>() != nullptr; }, 2)) << testing::dumpTree();
        EXPECT_EQ(shown<AskReviewLayer>()->getNextCCB(), c.next);
    }
    // The flag is held in the shared save data, so it is cleared once the exit cases are through.
    kiv::SaveDataManager::getInstance()->setNeedsLogin(false);
}

}  // namespace
