/*
 * Drives the options screen through a whole visit: it opens, fetches the notification settings,
 * fills the switches, takes real taps and drags, and sends changes when the player leaves. The
 * tests set server state through the player record or the status switch before the step that needs
 * it, then pump frames until the activity indicator is gone or the next screen shows. Results are
 * read from the screen, from the recorded requests, from the server's record and from the local
 * save data. Failure cases answer one path with an error or drop it, and check where the player
 * ends up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivSliderControl.h"
#include "Classes/KivSound.h"
#include "Classes/KivSwitchControl.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Other/OptionContentLayer.h"
#include "Classes/Other/OptionLayer.h"
#include "Classes/Other/OthersMenuLayer.h"
#include "Classes/QVPickerView.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Color.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "sandbox/StatusSwitch.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;
using sandbox::StatusSwitch;

// Both paths serve as keys: the status switch uses them to choose which request misbehaves, and
// requestsTo uses the second to pick out what was sent.
constexpr const char* kFetchPath = "/get/notification/setting";
constexpr const char* kApplyPath = "/setting/notification";
// Time run on the manual clock after the fetch, after the back button and before a popup button is
// tapped.
constexpr float kTimeline = 0.3f;

// The options as the returning player against the sandbox, whose notification settings the
// server keeps: on the manual clock, with real taps on the switches.
class OptionLayerTest : public UnitScreensFixture {
protected:
    void SetUp() override {
        signInAsReturningPlayer();
        // The flag lives in the local save data, not in the server's record, so it is reset here
        // to give each test the same start. A single toggle of the system switch must then end at
        // true.
        kiv::SaveDataManager::getInstance()->setSystemNotifEnabled(false);
    }

    // Opened and answered: the sections show once the fetch is in.
    OptionLayer* openOptions() {
        // Returns null when another screen opened, so callers assert on the result before they
        // touch the content.
        auto* screen = dynamic_cast<OptionLayer*>(open(LayoutNames::OptionLayer));
        if (screen == nullptr) return nullptr;
        // The wait's result is not checked here; a fetch that never ends shows up in the caller's
        // later expectations.
        pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
        testing::runFor(kTimeline);
        return screen;
    }
    static OptionContentLayer* content(OptionLayer* screen) { return screen->getContainer(); }
    // An ASSERT in a void helper returns from the helper only. The calling test goes on and is
    // marked failed.
    static void toggle(KivSwitchControl* control) {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(testing::tap(testing::findByName(control, "switch")));
        // One frame lets the tap take effect before the caller reads the switch.
        testing::step();
    }
    // The header's back button, then frames until the screen has moved on.
    static void leaveByTheHeader(OptionLayer* screen) {
        ASSERT_TRUE(tapMember(screen, "backButton")) << testing::dumpTree();
        testing::runFor(kTimeline);
    }
};

TEST_F(OptionLayerTest, TheServersSettingsAndTheLocalOnesFillTheSwitchesOnceFetched) {
    sandbox::PlayerRecord& record = returning();
    record.notificationSwitches = {1, 0, 1, 0, 1, 1};  // send, receive, chat, activity, room, sleep
    record.sleepStart = "22:15";
    record.sleepEnd = "06:05";
    kiv::SaveDataManager::getInstance()->setSystemNotifEnabled(true);
    // Opened without openOptions, which would wait out the fetch and so miss the hidden sections
    // and the disabled input checked next.
    auto* screen = dynamic_cast<OptionLayer*>(open(LayoutNames::OptionLayer));
    ASSERT_NE(screen, nullptr) << testing::dumpTree();
    EXPECT_FALSE(testing::findByMember(screen, "pushNode")->isVisible()) << "hidden until fetched";
    EXPECT_FALSE(inputEnabled());
    ASSERT_TRUE(pumpFrames([&] { return screen->getActivityIndicator() == nullptr; }));
    EXPECT_TRUE(inputEnabled());
    OptionContentLayer* options = content(screen);
    for (const char* section : {"pushNode", "soundNode", "layoutNode"}) {
        EXPECT_TRUE(testing::findByMember(screen, section)->isVisible()) << section;
    }
    // Each pair follows the record set above: values 1, 0, 1, 0, 1, 1 in order for the first six
    // switches. The seventh, the system switch, takes its true from the local save data instead.
    const std::vector<std::pair<KivSwitchControl*, bool>> expected = {
        {options->getDungeonSwitch1(), true}, {options->getDungeonSwitch2(), false}, {options->getChatSwitch(), true},
        {options->getActivitySwitch(), false}, {options->getPartySwitch(), true},   {options->getNightmodeSwitch(), true},
        {options->getSystemSwitch(), true}};
    for (const auto& [control, on] : expected) EXPECT_EQ(control->isOn(), on) << control->getLayoutMemberName();
    EXPECT_EQ(options->getStartTimeLabel()->getString(), "22:15");
    EXPECT_EQ(options->getEndTimeLabel()->getString(), "06:05");
    // White stands for night mode on here; with the switch off the same sprite is gray, as the
    // picker test shows.
    EXPECT_EQ(options->getNightModeGrayoutSprite()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(options->getLayoutSwitch()->getTestText(), "off");
    auto* title = dynamic_cast<engine::Label*>(testing::findByMember(screen, "titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "オプション");
}

TEST_F(OptionLayerTest, LeavingWithOnlyAVolumeChangedSendsNothingAndMovesOn) {
    OptionLayer* screen = openOptions();
    ASSERT_NE(screen, nullptr);
    auto* volume = dynamic_cast<KivSliderControl*>(testing::findByMember(screen, "seVolume"));
    ASSERT_NE(volume, nullptr);
    // Read before the drag, since the test needs only that the percentage changes, whatever it
    // starts from.
    const int before = volume->getCurrentPercent();
    const engine::Vec2 from = centre(volume->getSlider());
    testing::drag(from, from + engine::Vec2(60, 0), 0.2f, 6);
    testing::step();
    EXPECT_NE(volume->getCurrentPercent(), before);
    // Adding 0.5 before the cast rounds to the nearest percent: a product of 56.9999 gives 57,
    // where plain truncation would give 56.
    EXPECT_EQ(static_cast<int>(kiv::getSoundSEVolume() * 100 + 0.5f), volume->getCurrentPercent()) << "applied at once";
    leaveByTheHeader(screen);
    EXPECT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
    // Checked after the move is complete, so a request sent on leaving would already be recorded.
    EXPECT_TRUE(requestsTo(kApplyPath).empty());
}

TEST_F(OptionLayerTest, ChangedSwitchesReachTheServerAndTheStaminaOneStaysLocalBeforeTheMove) {
    OptionLayer* screen = openOptions();
    ASSERT_NE(screen, nullptr);
    toggle(content(screen)->getChatSwitch());
    toggle(content(screen)->getSystemSwitch());
    // Set after the screen's own fetch and before leaving. The 0.5 delay outlasts the 0.3 run by
    // leaveByTheHeader, so the answer is still pending when the next line expects the options
    // screen.
    world.statusSwitch().set(kApplyPath, StatusSwitch::slow(0.5));
    leaveByTheHeader(screen);
    EXPECT_EQ(shown<OptionLayer>(), screen) << "the move waits for the answer";
    ASSERT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
    const std::vector<engine::Dictionary*> sent = requestsTo(kApplyPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->intValue("chat"), 0);
    // The request carries untouched settings too, not just the changed one.
    EXPECT_EQ(sent[0]->intValue("send_battle"), 1);
    // Null means the key is absent from the request, which a value of 0 would not prove.
    EXPECT_EQ(sent[0]->getNumber("stamina"), nullptr);
    // Index 2 is the chat switch, so the server's record agrees with the 0 that was sent.
    EXPECT_EQ(returning().notificationSwitches[2], 0);
    EXPECT_TRUE(kiv::SaveDataManager::getInstance()->isSystemNotifEnabled());
}

TEST_F(OptionLayerTest, TheTimeButtonsOpenThePickerOnlyInNightModeAndItsAnswerIsSentOnLeaving) {
    OptionLayer* screen = openOptions();
    ASSERT_NE(screen, nullptr);
    // Precondition: with night mode already on, the inert-button check would fail and the later
    // toggle would turn it off.
    ASSERT_FALSE(content(screen)->getNightmodeSwitch()->isOn());
    EXPECT_EQ(content(screen)->getNightModeGrayoutSprite()->getColor(), engine::Color3B::GRAY);
    ASSERT_TRUE(tapMember(screen, "startTimeButton"));
    EXPECT_EQ(screen->getPickerView(), nullptr) << "night mode off: the buttons are inert";

    toggle(content(screen)->getNightmodeSwitch());
    EXPECT_EQ(content(screen)->getNightModeGrayoutSprite()->getColor(), engine::Color3B::WHITE);
    ASSERT_TRUE(tapMember(screen, "endTimeButton"));
    QVPickerView* picker = screen->getPickerView();
    ASSERT_NE(picker, nullptr);
    // One getter returns the picker for both times, so the tag tells which label its answer will
    // change.
    EXPECT_EQ(picker->getTag(), OptionLayer::kEndTimePicker);
    // The save callback is called directly with hour and minute, in place of turning the picker by
    // hand.
    picker->handleCallbackForSave(5, 45);
    EXPECT_EQ(content(screen)->getEndTimeLabel()->getString(), "05:45");
    // Hour 24 is refused and the label keeps the earlier 05:45, which is also the value sent on
    // leaving.
    picker->handleCallbackForSave(24, 0);
    EXPECT_EQ(content(screen)->getEndTimeLabel()->getString(), "05:45") << "no such time of day";

    leaveByTheHeader(screen);
    ASSERT_TRUE(pumpFrames([] { return shown<OthersMenuLayer>() != nullptr; })) << testing::dumpTree();
    const std::vector<engine::Dictionary*> sent = requestsTo(kApplyPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->intValue("sleep_mode"), 1);
    EXPECT_EQ(sent[0]->stringValue("end_sleep"), "05:45");
    EXPECT_EQ(returning().sleepEnd, "05:45");
    // The minute of the stored time is compared: 45 from 05:45.
    EXPECT_EQ(kiv::SaveDataManager::getInstance()->getNightmodeEndTime().tm_min, 45) << "stored from the answer";
}

TEST_F(OptionLayerTest, AFailedFetchOrApplyShowsTheConnectionErrorPopupWhoseButtonGoesToTheTitle) {
    struct Case {
        const char* what;
        const char* path;
    };
    // The fetch case fails on opening. The apply case needs a good fetch first, then a change and
    // an attempt to leave.
    for (const Case c : {Case{"fetch", kFetchPath}, Case{"apply", kApplyPath}}) {
        SCOPED_TRACE(c.what);
        world.statusSwitch().set(c.path, StatusSwitch::status(500));
        auto* screen = dynamic_cast<OptionLayer*>(open(LayoutNames::OptionLayer));
        ASSERT_NE(screen, nullptr);
        pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
        // This compares pointers, not text. It works because the case holds a copy of the very
        // pointer kept in the constant.
        if (c.path == kApplyPath) {
            // A changed switch is needed for a request to go out; leaving without one sends
            // nothing and would show no popup.
            toggle(content(screen)->getChatSwitch());
            leaveByTheHeader(screen);
            pumpFrames([&] { return screen->getActivityIndicator() == nullptr; });
        }
        engine::Node* popup = screen->getChildByTag(QVLayer::kPopupTagConnectionError);
        ASSERT_NE(popup, nullptr) << testing::dumpTree();
        // Touch has to be back on, or the popup's button could not be tapped below.
        EXPECT_TRUE(inputEnabled());
        EXPECT_EQ(shown<OptionLayer>(), screen) << "no move without the settings written";
        testing::runFor(kTimeline);
        ASSERT_TRUE(testing::tap(testing::findByMember(popup, "button")));
        EXPECT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::OpeningTitleLayer); })) << testing::dumpTree();
        // Ends the forced failure before the next round; otherwise the apply case would already
        // fail at its fetch.
        world.statusSwitch().clear(c.path);
    }
}

TEST_F(OptionLayerTest, ADroppedFetchGoesThroughTheCommonRouting) {
    // A dropped connection takes another way than a status 500: the error layout replaces the
    // screen, where the 500 puts a popup on top of it.
    world.statusSwitch().set(kFetchPath, StatusSwitch::drop());
    ASSERT_NE(open(LayoutNames::OptionLayer), nullptr);
    EXPECT_TRUE(pumpFrames([] { return showsLayout(LayoutNames::ConnectionErrorLayer); })) << testing::dumpTree();
}

}  // namespace
