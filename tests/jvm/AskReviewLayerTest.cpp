/*
 * Tests when the review prompt may appear and what its buttons do. Permission is worked out from
 * the running version, which is a Java answer, together with stored settings, the engine clock and
 * the player's cleared stages. The screen tests show the real prompt on placeholder files, tap its
 * nodes and then look at the settings, the sounds, the opened addresses and the screen on display.
 * Settings are kept per version, so the version set in the constructor and the one a test writes
 * under must agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/AskReviewLayer.h"
#include "Classes/AskReviewLayerLoader.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainStatusBar.h"
#include "Classes/MainStatusBarLoader.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/Seams.h"
#include "engine/ui/Label.h"
#include "engine/ui/Control.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;

constexpr std::int64_t kDay = 86400;
constexpr int kConditionStage = 3021;
// Serves both as the path of the layout file and as the name of its root node, so finding a node
// of this name proves that the next screen has loaded.
constexpr const char* kNextLayout = "DungeonCCB/DungeonAreaSelectLayer";
// Seconds the prompt takes to leave; the tests look just before and just after this time, so it
// has to match the layer's own animation.
constexpr float kOutro = 0.3f;

// The version the running application reports comes from the Java side, as on the device.
class AskReviewLayerTest : public kivtest::ScreenFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    AskReviewLayerTest() {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        setRunningVersion("2.3.1");
        engine::LoaderLibrary* library = engine::LoaderLibrary::getShared();
        library->registerLoader("AskReviewLayer", AskReviewLayerLoader::loader());
        library->registerLoader("MainStatusBar", MainStatusBarLoader::loader());
        const std::string root = harness.resourcePath();
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        for (const char* image : {"images/title_header_back.png", "images/status_bar_shop.png",
                                  "images/review_button.png",
                                  "images/review_nomore.png", "images/review_close.png", "images/review_check.png"}) {
            // Only a PNG header with a size of 120 by 60 is written, which gives the images
            // dimensions without real pixels.
            kivtest::writeFile(root, image, kivtest::pngHeader(120, 60));
        }
        // The smallest next screen: a single Node, written to
        // ccb/DungeonCCB/DungeonAreaSelectLayer.layout under the resource root.
        const std::string nextLayout =
            std::string(R"({"format": 1, "root": {"class": "Node", "name": ")") + kNextLayout + R"("}})";
        kivtest::writeFile(root, std::string("ccb/") + kNextLayout + ".layout", nextLayout);
    }
    ~AskReviewLayerTest() override { testing::clearJavaAnswers(); }

    static void setRunningVersion(const std::string& version) { testing::setJavaAnswer("getVersion", version); }
    static kiv::SaveDataManager* settings() { return kiv::SaveDataManager::getInstance(); }
    static std::int64_t now() { return engine::clock::nowUnixSeconds(); }
    // Replaces the player's whole list of cleared stages, so nothing carries over from an earlier
    // case.
    static void clearStages(std::vector<int> stages) {
        DataManager::getInstance()->getPlayer()->clearedStageIds = std::move(stages);
    }

    // The prompt as a result screen shows it, on its way to kNextLayout.
    AskReviewLayer* show() {
        AskReviewLayer* prompt = AskReviewLayer::create(kNextLayout);
        if (prompt == nullptr) return nullptr;
        kiv::transitionTo(prompt);
        // The new screen is looked up only after two frames have run. The result is the screen
        // really on display, and null if that is not a review prompt.
        testing::step();
        testing::step();
        return dynamic_cast<AskReviewLayer*>(shownScreen());
    }
    static engine::Node* checkmark(AskReviewLayer* prompt) { return testing::findByMember(prompt, "checkmark"); }
    static std::size_t yesSounds() { return kivtest::soundsPlayed("se/se_yes.mp3"); }
    static bool nextShown() { return testing::findByName(kNextLayout) != nullptr; }
};

// A player whose first installed version is the running one needs 14 days, an updated player only
// 3, and a missing install date does not hold an updated player back. The "no more" case has 30
// days and the stage cleared, so only the flag can refuse it.
TEST_F(AskReviewLayerTest, PermissionNeedsNoNoMoreFlagEnoughPlayTimeAndTheConditionStage) {
    struct Case {
        const char* what;
        std::string version;       // a version of its own per case, so that the cases share no keys
        std::string firstInstall;  // empty: this version
        std::optional<std::int64_t> installedDaysAgo;  // nullopt: no install date recorded
        std::int64_t extraSeconds;  // added to the days
        bool noMore;
        std::vector<int> cleared;
        bool permitted;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"first version, 13 days", "1.0.0", "", 13, 0, false, {kConditionStage}, false,
         "your play time is not enought to review."},
        {"first version, 14 days", "1.0.1", "", 14, 0, false, {kConditionStage}, true, nullptr},
        {"first version, 14 days, stage not cleared", "1.0.2", "", 14, 0, false, {1, 2}, false,
         "required stage not cleared"},
        {"updated, 3 days", "1.1.0", "0.9.0", 3, 0, false, {kConditionStage}, true, nullptr},
        {"updated, 1 s short of 3 days", "1.1.1", "0.9.0", 3, -1, false, {kConditionStage}, false,
         "your play time is not enought to review."},
        {"updated, no install date", "1.1.2", "0.9.0", std::nullopt, 0, false, {kConditionStage}, true, nullptr},
        {"no more", "1.1.3", "0.9.0", 30, 0, true, {kConditionStage}, false, "no more review"},
    };
    settings()->setReviewConditionStageId(kConditionStage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a reason logged by an earlier one cannot satisfy the check
        // below.
        testing::logs().clear();
        setRunningVersion(c.version);
        settings()->setFirstInstallVersion(c.firstInstall.empty() ? c.version : c.firstInstall);
        if (c.installedDaysAgo) {
            // Subtracting a negative extra moves the date later: 3 days with -1 gives now - 259200
            // + 1, a play time of 259199 seconds, one short of the limit.
            const std::int64_t installedAt = now() - *c.installedDaysAgo * kDay - c.extraSeconds;
            settings()->setInstallDate(c.version, static_cast<int>(installedAt));
        }
        settings()->setNoMoreReview(c.version, c.noMore);
        clearStages(c.cleared);
        EXPECT_EQ(AskReviewLayer::isReviewPermitted(), c.permitted);
        if (c.logged != nullptr) {
            EXPECT_TRUE(testing::logs().contains(c.logged));
        }
    }
}

// The install date lies 60 seconds short of 14 days back, a play time of 1209540 seconds. The
// clock moves in milliseconds: after 59 seconds it is 1209599 and still refused, and one second
// later it is 1209600, which is enough, so the limit itself counts.
TEST_F(AskReviewLayerTest, ThePlayTimeRunsOnTheEngineClock) {
    settings()->setFirstInstallVersion("2.3.1");
    settings()->setInstallDate("2.3.1", static_cast<int>(now() - 14 * kDay + 60));
    settings()->setReviewConditionStageId(kConditionStage);
    clearStages({kConditionStage});
    EXPECT_FALSE(AskReviewLayer::isReviewPermitted());
    testing::advanceWallClock(59 * 1000);
    EXPECT_FALSE(AskReviewLayer::isReviewPermitted());
    testing::advanceWallClock(1000);
    EXPECT_TRUE(AskReviewLayer::isReviewPermitted());
}

TEST_F(AskReviewLayerTest, OnLoadTheShopButtonIsOffAndTheTickFollowsTheFlag) {
    for (bool noMore : {false, true}) {
        SCOPED_TRACE(noMore);
        settings()->setNoMoreReview("2.3.1", noMore);
        AskReviewLayer* prompt = show();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(checkmark(prompt)->isVisible(), noMore);
        auto* bar = dynamic_cast<MainStatusBar*>(testing::findByMember(prompt, "mainStatusBar"));
        ASSERT_NE(bar, nullptr);
        EXPECT_FALSE(bar->isEnabled());
        EXPECT_FALSE(dynamic_cast<engine::Control*>(testing::findByMember(bar, "shopButton"))->isEnabled());
        auto* title = dynamic_cast<engine::Label*>(testing::findByMember(testing::findByMember(prompt, "titleHeader"),
                                                                         "titleLabel"));
        EXPECT_EQ(title->getString(), "レビュー投稿のおねがい");
    }
}

TEST_F(AskReviewLayerTest, NoMoreTogglesTheFlagOfThisVersionAndTheTick) {
    AskReviewLayer* prompt = show();
    ASSERT_NE(prompt, nullptr);
    engine::Node* nomore = testing::findByMember(prompt, "nomore");
    for (bool expected : {true, false}) {
        ASSERT_TRUE(testing::tap(nomore));
        testing::step();
        EXPECT_EQ(settings()->getNoMoreReview("2.3.1"), expected);
        EXPECT_EQ(checkmark(prompt)->isVisible(), expected);
    }
    EXPECT_EQ(yesSounds(), 2u);
    EXPECT_FALSE(settings()->getNoMoreReview("2.3.0"));
    EXPECT_EQ(shownScreen(), prompt);
}

TEST_F(AskReviewLayerTest, ReviewOpensTheReviewPageAndStopsFurtherPromptsForThisVersion) {
    settings()->setFirstInstallVersion("2.3.1");
    settings()->setInstallDate("2.3.1", static_cast<int>(now() - 20 * kDay));
    settings()->setReviewConditionStageId(kConditionStage);
    clearStages({kConditionStage});
    // All the other conditions are met here, so the refusal at the end can only come from the flag
    // that the review button sets.
    ASSERT_TRUE(AskReviewLayer::isReviewPermitted());

    AskReviewLayer* prompt = show();
    ASSERT_NE(prompt, nullptr);
    const std::size_t urlsBefore = engine::Application::getInstance()->getOpenedURLs().size();
    ASSERT_TRUE(testing::tap(testing::findByName(prompt, "reviewButton")));
    // Runs past the outro time to show that this button, unlike the close button, leaves the
    // prompt on screen.
    testing::runFor(kOutro + 0.1f);
    EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs().size(), urlsBefore + 1);
    EXPECT_TRUE(settings()->getNoMoreReview("2.3.1"));
    EXPECT_TRUE(checkmark(prompt)->isVisible());
    EXPECT_EQ(yesSounds(), 1u);
    EXPECT_EQ(shownScreen(), prompt);
    EXPECT_FALSE(AskReviewLayer::isReviewPermitted());
}

TEST_F(AskReviewLayerTest, CloseAndTheBackKeyPlayTheSoundAndLeaveAfterTheOutro) {
    const struct {
        const char* what;
        void (*leave)(AskReviewLayer*);
    } cases[] = {
        {"close button",
         [](AskReviewLayer* prompt) { ASSERT_TRUE(testing::tap(testing::findByName(prompt, "closeButton"))); }},
        {"back key", [](AskReviewLayer*) { testing::back(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sounds add up over both cases, so the list is emptied before each to expect exactly one.
        testing::audio().clear();
        AskReviewLayer* prompt = show();
        ASSERT_NE(prompt, nullptr);
        c.leave(prompt);
        testing::step();
        EXPECT_EQ(yesSounds(), 1u);
        EXPECT_FALSE(inputEnabled());
        EXPECT_EQ(shownScreen(), prompt);
        // One frame has already run, so this stops about 0.25 seconds in, before the outro of 0.3
        // ends, and the next screen must not be there yet. The 0.1 seconds that follow go past the
        // end, when the next screen appears and input is enabled again.
        testing::runFor(kOutro - 0.05f);
        EXPECT_FALSE(nextShown());
        testing::runFor(0.1f);
        EXPECT_TRUE(nextShown());
        EXPECT_TRUE(inputEnabled());
        EXPECT_TRUE(testing::logs().contains("transitionToNext"));
    }
}

}  // namespace
