/*
 * Drives the application through launch, background and foreground with a fixed wall clock and the
 * version answered by the Java side. Settings and player data live in singletons, so each launch
 * finds what earlier ones saved. Local notifications are checked through the recorded Java calls,
 * which each read empties: a test reads once to discard old calls, makes the change of state, then
 * reads again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/GameApplication.h"
#include "Classes/NotificationBannerLoader.h"
#include "Classes/NotificationLayer.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/core/Director.h"
#include "engine/json/Json.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/AudioEngine.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/LogView.h"
#include "engine/testing/Seams.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"
#include "tests/jvm/AndroidSide.h"

namespace {

namespace testing = engine::testing;
using engine::testing::JavaCall;
using engine::testing::javaCalls;

// In seconds, as are the install dates and notification times; the wall clock takes milliseconds,
// hence the factor of 1000 where it is set.
constexpr std::int64_t kFirstLaunch = 1768042800;
constexpr const char* kStaminaMessage = "スタミナが全回復しました";
constexpr const char* kGuerrillaMessage = "ゲリラステージ出現中！\n1時間だけ！冒険へダッシュ！";

class LifeCycleJvmTest : public android_side::AndroidSideTest {
protected:
    void SetUp() override {
        AndroidSideTest::SetUp();
        kivtest::copyPackagedLayouts(harness.resourcePath());
        testing::setWallClock(kFirstLaunch * 1000);
    }

    // The version must be answered before the application starts, as it is looked up during the
    // launch. Each launch uses a new GameApplication, so only saved settings link one to the next.
    static void launch(const std::string& version) {
        testing::setJavaAnswer("getVersion", version);
        GameApplication application;
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        testing::step();
    }
    static kiv::SaveDataManager* settings() { return kiv::SaveDataManager::getInstance(); }
    // The ids of the notifications registered by the calls, in order.
    static std::vector<int> registeredIds(const std::vector<JavaCall>& calls) {
        std::vector<int> ids;
        for (const JavaCall& call : calls) {
            if (call.method == "registerLocalNotification") ids.push_back(std::stoi(call.args.at(2)));
        }
        return ids;
    }
    // Makes stamina fill up the given number of seconds after kFirstLaunch: it is 0 at that time
    // and the maximum is what recovers until then. If one point took 60 seconds, 3600 would give a
    // maximum of 60. The division drops any remainder, so pass a multiple of the time per point.
    // With 0 the maximum is 0 and stamina is already full.
    static void setStaminaFullIn(int seconds) {
        settings()->setSystemNotifEnabled(true);
        Player* player = DataManager::getInstance()->getPlayer();
        player->setStaminaLastUpdatedAt(static_cast<int>(kFirstLaunch));
        player->setStaminaLastUpdatedValue(0);
        player->setStaminaMax(seconds / Player::getSecondForRecoveringStaminaByOne());
    }
    // Each event lasts an hour. A start of 100 gives {"guerrilla_schedule": [{"start_at": 100,
    // "end_at": 3700}]}, and no starts give an empty list, which clears the events of an earlier
    // case. The order of the starts is kept.
    static void scheduleEvents(const std::vector<std::int64_t>& starts) {
        std::string json = R"({"guerrilla_schedule": [)";
        for (std::size_t index = 0; index < starts.size(); ++index) {
            json += (index ? "," : "") + std::string(R"({"start_at": )") + std::to_string(starts[index]) +
                    R"(, "end_at": )" + std::to_string(starts[index] + 3600) + "}";
        }
        DataManager::getInstance()->setGuerrillaNotification(engine::json::parseDictionary(json + "]}"));
    }
};

// A player counts as registered once the user and account ids are saved. Until then an update
// still moves the first install version; afterwards it stays. An install date is written only at a
// version's first launch.
TEST_F(LifeCycleJvmTest, FirstInstallVersionFollowsTheRunningVersionUntilRegistrationAndEachVersionKeepsItsDate) {
    launch("1.0.0");
    EXPECT_EQ(settings()->getFirstInstallVersion(), "1.0.0");
    EXPECT_EQ(settings()->getInstallDate("1.0.0"), kFirstLaunch);

    // Again before registration, a day later, and then with an update still before it.
    testing::setWallClock((kFirstLaunch + 86400) * 1000);
    launch("1.0.0");
    EXPECT_EQ(settings()->getFirstInstallVersion(), "1.0.0");
    // The clock is a day ahead by now, so a date written anew would show.
    EXPECT_EQ(settings()->getInstallDate("1.0.0"), kFirstLaunch);
    launch("1.1.0");
    EXPECT_EQ(settings()->getFirstInstallVersion(), "1.1.0");
    EXPECT_EQ(settings()->getInstallDate("1.1.0"), kFirstLaunch + 86400);

    settings()->setUserId(4711);
    settings()->setAccountId("account-4711");
    testing::setWallClock((kFirstLaunch + 2 * 86400) * 1000);
    launch("2.0.0");
    EXPECT_EQ(settings()->getFirstInstallVersion(), "1.1.0");
    EXPECT_EQ(settings()->getInstallDate("2.0.0"), kFirstLaunch + 2 * 86400);
    // The launch of 2.0.0 adds its own date and leaves the earlier version's alone.
    EXPECT_EQ(settings()->getInstallDate("1.1.0"), kFirstLaunch + 86400);
}

// The ids are distinctive strings, so finding one in the log could only mean that it was written
// there. The numeric user id may be logged; the account id and the push token may not.
TEST_F(LifeCycleJvmTest, TheLaunchLogsTheInstallFactsButNoCredentials) {
    settings()->setUserId(4711);
    settings()->setAccountId("account-8d1f77");
    settings()->setDeviceToken("push-token-a0c3");
    launch("3.2.1");
    EXPECT_TRUE(testing::logs().contains("USER ID: 4711"));
    EXPECT_TRUE(testing::logs().contains("FIRST INSTALL VERSION: "));
    EXPECT_TRUE(testing::logs().contains("INSTALL DATE: " + std::to_string(kFirstLaunch)));
    EXPECT_FALSE(testing::logs().contains("account-8d1f77"));
    EXPECT_FALSE(testing::logs().contains("push-token-a0c3"));
}

TEST_F(LifeCycleJvmTest, TheBannerLayerIsTheNotificationNodeWithItsTimerRunning) {
    launch("1.0.0");
    EXPECT_EQ(engine::Director::getInstance()->getNotificationNode(), NotificationLayer::getInstance());
    engine::LoaderLibrary::getShared()->registerLoader("NotificationBanner", NotificationBannerLoader::loader());
    // Queueing only stores the notification. That a banner is shown a few frames later proves that
    // the layer is being updated.
    NotificationLayer::getInstance()->queueNotification("info", "after launch", 0);
    testing::runFor(0.2f);
    EXPECT_NE(NotificationLayer::getInstance()->getShownBanner(), nullptr);
}

// Stamina has the fixed id 1, and timed events are numbered from 1000 up. The clock stays at
// kFirstLaunch throughout, so the expected times are simple sums.
TEST_F(LifeCycleJvmTest, GoingToTheBackgroundRegistersTheStaminaAndTimedEventNotifications) {
    struct Case {
        const char* what;
        int staminaSeconds;  // 0: stamina already full
        std::vector<std::int64_t> eventStarts;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        {"stamina only", 3600, {}, {1}},
        {"three events, stamina full", 0, {kFirstLaunch + 600, kFirstLaunch + 60, kFirstLaunch + 7200}, {1000, 1001, 1002}},
        {"both", 1800, {kFirstLaunch + 60}, {1, 1000}},
    };
    launch("1.0.0");
    for (const Case& c : cases) {
        setStaminaFullIn(c.staminaSeconds);
        scheduleEvents(c.eventStarts);
        // Drops the calls of the launch or of the previous case, so that the two cancellations are
        // the first in the list read below.
        javaCalls();
        GameApplication().applicationDidEnterBackground();
        const std::vector<JavaCall> calls = javaCalls();
        ASSERT_GE(calls.size(), 2u) << c.what;
        // Everything from an earlier trip is withdrawn first.
        EXPECT_EQ(calls[0], (JavaCall{"cancelLocalNotification", {"1"}})) << c.what;
        EXPECT_EQ(calls[1], (JavaCall{"cancelAllNotification", {}})) << c.what;
        EXPECT_EQ(registeredIds(calls), c.ids) << c.what;
        for (const JavaCall& call : calls) {
            if (call.method != "registerLocalNotification") continue;
            // Stamina is due when it is full: for 3600 seconds, at kFirstLaunch + 3600. Events are
            // checked by message here; their times are checked after the loop.
            if (call.args[2] == "1") {
                EXPECT_EQ(call.args[0], kStaminaMessage);
                EXPECT_EQ(call.args[1], std::to_string(kFirstLaunch + c.staminaSeconds));
            } else {
                EXPECT_EQ(call.args[0], kGuerrillaMessage);
            }
        }
        // Brings the application back, so that the next case again starts from the foreground.
        GameApplication().applicationWillEnterForeground();
    }
    // Events in ascending start order, each at its start.
    setStaminaFullIn(0);
    // Given out of order on purpose. The numbers follow the sorted starts, so the event at +60
    // gets 1000 and the one at +600 gets 1001.
    scheduleEvents({kFirstLaunch + 600, kFirstLaunch + 60});
    javaCalls();
    GameApplication().applicationDidEnterBackground();
    const std::vector<JavaCall> calls = javaCalls();
    // Two cancellations and two registrations; full stamina adds none.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].args, (std::vector<std::string>{kGuerrillaMessage, std::to_string(kFirstLaunch + 60), "1000"}));
    EXPECT_EQ(calls[3].args, (std::vector<std::string>{kGuerrillaMessage, std::to_string(kFirstLaunch + 600), "1001"}));
}

TEST_F(LifeCycleJvmTest, BackgroundPausesAndForegroundResumesWithdrawingEveryNotification) {
    kivtest::writeFile(harness.resourcePath(), "bgm/home.mp3", "music");
    kivtest::writeFile(harness.resourcePath(), "se/tap.mp3", "sound");
    launch("1.0.0");
    // Both sounds loop, so neither can end by itself and change state before it is checked.
    const int music = engine::AudioEngine::play2d("home.mp3", true);
    const int sound = engine::AudioEngine::play2d("tap.mp3", true);
    setStaminaFullIn(3600);
    engine::Director* director = engine::Director::getInstance();
    GameApplication application;

    application.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PAUSED);
    EXPECT_EQ(engine::AudioEngine::getState(sound), engine::AudioEngine::AudioState::PAUSED);
    // Discards the calls of going to the background, which begin with the same two cancellations
    // as the return.
    javaCalls();

    application.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PLAYING);
    EXPECT_EQ(engine::AudioEngine::getState(sound), engine::AudioEngine::AudioState::PLAYING);
    // These are the only calls on return: everything is withdrawn and nothing registered.
    const std::vector<JavaCall> expected = {{"cancelLocalNotification", {"1"}}, {"cancelAllNotification", {}}};
    EXPECT_EQ(javaCalls(), expected);
}

}  // namespace
