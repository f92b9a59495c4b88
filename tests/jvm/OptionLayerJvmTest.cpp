/*
 * Runs the options screen against a sandbox server world and a scripted Java side, and checks the
 * layout switch, the game-service switch and the push token. Each test sets its Java answers first
 * and then calls openOptions, which waits for the loading indicator to go. Switches are worked by
 * real taps through toggle, and the effects are read from the director, the save data, the
 * recorded Java calls or the sandbox's player record. The Java call record empties when it is
 * read, so where a test reads it decides which calls it counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivScene.h"
#include "Classes/KivSwitchControl.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Other/OptionContentLayer.h"
#include "Classes/Other/OptionLayer.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/QVNotification.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "tests/jvm/AndroidSide.h"
#include "tests/sandbox/SandboxScreenFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

// Seconds of frames to run after the options open and after the back button is tapped, before a
// test goes on.
constexpr float kTimeline = 0.3f;

// The options with the Java side answering the device's model and the game-service sign-in,
// against the sandbox's returning player.
class OptionLayerJvmTest : public SandboxScreenFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    OptionLayerJvmTest() {
        engine::jni::testing::unhideAll();
        testing::clearJavaAnswers();
        for (const char* image : {"se/se_yes.mp3", "se/se_no.mp3"}) kivtest::writeFile(harness.resourcePath(), image, "sound");
        signInAs("Opal");
        // Reading the record empties it, which drops the calls made while signing in.
        testing::javaCalls();
    }
    ~OptionLayerJvmTest() override { testing::clearJavaAnswers(); }

    // Returns null if another screen is up after two frames. Otherwise it waits until the activity
    // indicator is gone and then runs the timeline, so that taps do not arrive while the screen is
    // still loading.
    OptionLayer* openOptions() {
        kiv::transitionTo(LayoutNames::OptionLayer);
        testing::step();
        testing::step();
        auto* screen = dynamic_cast<OptionLayer*>(shownScreen());
        if (screen == nullptr) return nullptr;
        settle([&] { return screen->getActivityIndicator() == nullptr; });
        testing::runFor(kTimeline);
        return screen;
    }
    // An ASSERT in a helper leaves only the helper, so after a failure here the calling test still
    // runs on to its own checks.
    static void toggle(KivSwitchControl* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(testing::tap(testing::findByName(control, "switch")));
        testing::step();
    }
    // Counts within the list it is given and does not read the record itself. Passing a fresh
    // javaCalls() counts the calls since the last read and empties the record for the next count.
    static std::size_t callsOf(const std::vector<testing::JavaCall>& calls, const std::string& method) {
        std::size_t count = 0;
        for (const testing::JavaCall& call : calls) count += call.method == method ? 1 : 0;
        return count;
    }
    static float designHeight() { return engine::Director::getInstance()->getDesignResolutionSize().height; }
};

TEST_F(OptionLayerJvmTest, TheLayoutSwitchIsOnlyAnIPadsAndFlipsTheDesignHeightThenGoesToTheTitle) {
    struct Case {
        const char* model;
        float heightBefore;
        bool enabled;
        bool on;
    };
    // On an iPad the switch starts on at height 1136 and off at 960. The first model is not an
    // iPad, so its switch is disabled and shows off even though the height is 1136.
    for (const Case c : {Case{"SC-04E", 1136, false, false}, Case{"iPad7,1", 1136, true, true},
                         Case{"iPad13,4", 960, true, false}}) {
        SCOPED_TRACE(c.model);
        testing::setJavaAnswer("getModel", c.model);
        // The height has to be set before the options open, because the switch's starting position
        // is expected to match it.
        engine::Director::getInstance()->setDesignResolutionSize(640, c.heightBefore, engine::ResolutionPolicy::SHOW_ALL);
        OptionLayer* screen = openOptions();
        ASSERT_NE(screen, nullptr) << testing::dumpTree();
        KivSwitchControl* layout = screen->getContainer()->getLayoutSwitch();
        EXPECT_EQ(layout->isOn(), c.on);
        toggle(layout);
        if (!c.enabled) {
            EXPECT_EQ(designHeight(), c.heightBefore) << "a disabled switch does nothing";
            EXPECT_EQ(shownScreen(), screen);
            continue;
        }
        // Flipping swaps the two heights: the iPad that starts at 1136 ends at 960, and the one
        // that starts at 960 ends at 1136. The saved slender flag has to be true only for 1136.
        const float after = c.heightBefore == 1136 ? 960 : 1136;
        EXPECT_EQ(designHeight(), after);
        EXPECT_EQ(kiv::SaveDataManager::getInstance()->getIsSlenderLayout(), after == 1136);
        EXPECT_TRUE(settle([] { return shows<OpeningTitleLayer>(); })) << testing::dumpTree();
    }
    // The director is a shared instance that keeps the last height a case gave it, so the usual
    // size is put back after the loop.
    engine::Director::getInstance()->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::SHOW_ALL);
}

TEST_F(OptionLayerJvmTest, AFailedSignInTurnsTheSwitchOffWithoutReportingAChangeAndSigningOutSaysSo) {
    testing::setJavaAnswer("isSignedIn", "false");
    OptionLayer* screen = openOptions();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    KivSwitchControl* signIn = screen->getContainer()->getGooglePlayLoginSwitch();
    ASSERT_FALSE(signIn->isOn());
    // Drops the calls made while the screen opened, so the count below covers the tap alone.
    testing::javaCalls();
    toggle(signIn);
    // The switch goes on at the tap, before the Java side has reported how the sign-in went.
    EXPECT_TRUE(signIn->isOn());
    EXPECT_EQ(callsOf(testing::javaCalls(), "gameServicesSignIn"), 1u);

    // The failure sets the switch back from code, not by a tap. If that counted as a change, the
    // container would treat it as the player signing out, which is why no signOut call may appear
    // while the delegate is still in place.
    android_side::reportSignIn(false);
    EXPECT_FALSE(signIn->isOn());
    EXPECT_EQ(signIn->getDelegate(), screen->getContainer()) << "the switch still reports";
    EXPECT_EQ(callsOf(testing::javaCalls(), "signOut"), 0u) << "no change was reported";

    testing::setJavaAnswer("isSignedIn", "true");
    // The switch is off at this point, so the first tap turns it on and the second turns it off;
    // only the second may call signOut.
    toggle(signIn);
    toggle(signIn);
    EXPECT_EQ(callsOf(testing::javaCalls(), "signOut"), 1u);
    const std::vector<engine::MessageBoxCall> boxes = testing::messageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().message, "GooglePlayからログアウトしました");
    EXPECT_EQ(boxes.back().title, "");
}

TEST_F(OptionLayerJvmTest, ThePushTokenGoesWithTheSettingsAndIsNeverLogged) {
    constexpr const char* kToken = "push-token-7f3a9";
    // The token is handed over before the options open, so it is already known when the settings
    // are sent.
    QVNotification::onSucceededDeviceTokenRegistration(kToken);
    OptionLayer* screen = openOptions();
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    // Changes one setting before leaving. The token is then looked for in the sandbox's record of
    // the player, which shows that it reached the server side.
    toggle(screen->getContainer()->getActivitySwitch());
    ASSERT_TRUE(testing::tap(testing::findByMember(screen, "backButton")));
    testing::runFor(kTimeline);
    ASSERT_TRUE(settle([] { return shows<OthersMenuLayer>(); })) << testing::dumpTree();
    const sandbox::PlayerRecord* record = world.world().findPlayer(kiv::SaveDataManager::getInstance()->getUserId());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->deviceToken, kToken);
    EXPECT_EQ(testing::logs().count(kToken), 0u);
}

}  // namespace
