/*
 * Drives the title screen in a test scene with Java answers set by the fixture, and checks its
 * labels, its music, its two buttons and the way back to it. The constructor sets the version
 * answer and writes the sound files before a test builds the layer, since the expected version
 * text comes from that answer. Each test then calls showTitle, acts through taps and reads the
 * result from the node tree, the captured audio calls or the screen now shown. Frames are stepped
 * by hand, so a test sees a screen change only after it has run the frames that carry it out.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Login/RedownloadLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"

namespace {

namespace testing = engine::testing;
using kivtest::soundsPlayed;

// The version the title shows comes from the Java side, as on the device.
class OpeningTitleLayerTest : public kivtest::ScreenFixture {
protected:
    // GoogleTest calls this once before the suite's first test, so the tests share one embedded
    // JVM, while the fixture object is built anew for each.
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // Hidden methods and Java answers are process-wide state that an earlier test may have left
    // behind, so both are reset before the version is set.
    OpeningTitleLayerTest() {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        testing::setJavaAnswer("getVersion", "2.3.1");
        for (const char* sound : {"se/se_yes.mp3", "bgm/bgm_default.mp3"}) {
            kivtest::writeFile(harness.resourcePath(), sound, "sound");
        }
    }
    ~OpeningTitleLayerTest() override { testing::clearJavaAnswers(); }

    // Returns null when the layout does not yield an OpeningTitleLayer, so callers assert on the
    // result before using it. The scene holds the title after addChild, and the pointer stays good
    // only as long as something holds the layer.
    OpeningTitleLayer* showTitle() {
        auto* title = dynamic_cast<OpeningTitleLayer*>(kiv::createNodeFromCCB(LayoutNames::OpeningTitleLayer));
        if (title != nullptr) scene->addChild(title);
        testing::step();
        return title;
    }

    // A tap on the centre of each node in turn, all of them delivered in the one next frame: too
    // quick for the screen change the first one asks for, which comes at the end of that frame.
    static void tapInOneFrame(std::initializer_list<engine::Node*> nodes) {
        engine::EventDispatcher* dispatcher = director()->getEventDispatcher();
        for (engine::Node* node : nodes) {
            const engine::Size& size = node->getContentSize();
            const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
            // Both phases are queued for one node before the next node's, so the second button's
            // touch comes after the first tap is complete, yet within the same frame.
            for (auto phase : {engine::EventDispatcher::TouchPhase::BEGAN, engine::EventDispatcher::TouchPhase::ENDED}) {
                dispatcher->queueTouch(phase, 0, director()->convertToUI(centre));
            }
        }
        testing::step();
    }

    // Gives null both when the member is not found and when it is not a label, so one null check
    // in the test covers both cases.
    static engine::Label* label(engine::Node* title, const char* member) {
        return dynamic_cast<engine::Label*>(testing::findByMember(title, member));
    }
};

TEST_F(OpeningTitleLayerTest, ItShowsTheVersionTheSavedUserIdAndPlaysTheTitleMusic) {
    struct Case {
        int userId;
        bool idShown;
        const char* idText;
    };
    // The id is padded on the left to nine columns: 7 gets eight spaces before it, while 123456789
    // fills the width and gets none. Id 0 stands for no saved player, and then the label has to be
    // hidden, so its text is not compared.
    for (const Case& c : std::vector<Case>{{0, false, ""}, {7, true, "ID:        7"}, {123456789, true, "ID:123456789"}}) {
        SCOPED_TRACE(c.userId);
        kiv::SaveDataManager::getInstance()->setUserId(c.userId);
        kiv::SaveDataManager::getInstance()->setAccountId(c.userId != 0 ? "account" : "");
        OpeningTitleLayer* title = showTitle();
        ASSERT_NE(title, nullptr);

        engine::Label* version = label(title, "versionLabel");
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->getString(), "Ver.2.3.1");
        EXPECT_TRUE(version->isShadowEnabled());
        EXPECT_FLOAT_EQ(version->getShadowOffset().width, 2.8f);
        EXPECT_FLOAT_EQ(version->getShadowOffset().height, -2.8f);
        EXPECT_EQ(version->getShadowColor().a, 81);
        engine::Label* userId = label(title, "userIdLabel");
        ASSERT_NE(userId, nullptr);
        EXPECT_EQ(userId->isVisible(), c.idShown);
        if (c.idShown) {
            EXPECT_EQ(userId->getString(), c.idText);
            EXPECT_TRUE(userId->isShadowEnabled());
        }
        // The three passes share one scene, so each takes its title away before the next adds
        // another.
        title->removeFromParent();
    }
    const auto plays = testing::audio().callsTo("play2d");
    ASSERT_FALSE(plays.empty());
    // Audio calls from all three passes are in the list, and the last one has to be the title
    // music, looping.
    EXPECT_EQ(plays.back().path, "bgm/bgm_default.mp3");
    EXPECT_TRUE(plays.back().loop);
    EXPECT_FALSE(testing::logs().contains("Assert failed"));
}

TEST_F(OpeningTitleLayerTest, NextStartsTheVersionCheckAndASecondQuickTapDoesNothing) {
    OpeningTitleLayer* title = showTitle();
    ASSERT_NE(title, nullptr);
    auto* next = dynamic_cast<engine::ControlButton*>(testing::findByMember(title, "nextButton"));
    auto* redownload = dynamic_cast<engine::ControlButton*>(testing::findByMember(title, "redownloadButton"));
    ASSERT_NE(next, nullptr);
    ASSERT_NE(redownload, nullptr);

    // The version check replaces the title's scene at the end of the taps' frame, which frees
    // the title and its buttons unless held.
    title->retain();
    tapInOneFrame({next, redownload});
    // The buttons belong to the title, so these reads are valid after the scene change only
    // because of the retain above; the release has to come after them.
    EXPECT_FALSE(next->isEnabled());
    EXPECT_FALSE(redownload->isEnabled());
    testing::step();
    title->release();

    // Either button plays this sound when its tap is accepted, so a count of one shows that the
    // second tap was ignored, and the version check below shows that the first one won.
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_NE(dynamic_cast<VersionCheckLayer*>(shownScreen()), nullptr);
}

TEST_F(OpeningTitleLayerTest, ReDownloadOpensTheReDownloadScreenAndBackToTheTitleFadesThroughBlack) {
    OpeningTitleLayer* title = showTitle();
    ASSERT_NE(title, nullptr);
    testing::tap(testing::findByMember(title, "redownloadButton"));
    testing::step();
    EXPECT_EQ(soundsPlayed("se/se_yes.mp3"), 1u);
    EXPECT_NE(dynamic_cast<RedownloadLayer*>(shownScreen()), nullptr);

    OpeningTitleLayer::backToOpeningTitle();
    testing::step();
    // One frame after the call the running scene is the fade itself, not yet the title's scene, so
    // the transition is checked here and the title only after 0.3 seconds of frames.
    ASSERT_NE(dynamic_cast<engine::TransitionFade*>(director()->getRunningScene()), nullptr);
    testing::runFor(0.3f);
    EXPECT_NE(dynamic_cast<OpeningTitleLayer*>(shownScreen()), nullptr);
}

}  // namespace
