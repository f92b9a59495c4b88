/*
 * Runs the scripted tutorial battle from small JSON files that each test writes into the resource
 * tree, and checks which file the controller moves to next. The partner setting, wave, chosen hand
 * and script number together select a file, and a log line with its name shows that it was asked
 * for. Files and overlays have to be written before the step that plays them, so most tests write
 * first and then call enter(). Taps and choices are also judged by the wall clock, which the tests
 * set or advance by hand. Tests that loop call leave() to end one battle before the next begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "engine/base/Array.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/Tutorial/TutorialBattleFixture.h"
#include "tests/support/Held.h"

namespace {

namespace testing = engine::testing;
using kivtest::TutorialBattleFixture;

class TutorialBattleControllerTest : public TutorialBattleFixture {};

// A single record that shows an overlay and waits for a tap, shared by the two overlay tests
// below.
constexpr const char* kTapFile = R"([{"event":"tutorial_wait_tap","ccb":"tutorial/T100_0050"}])";

TEST_F(TutorialBattleControllerTest, ScriptNamesFollowPartnerWaveHandAndNumber) {
    struct Case {
        int partnerSetting;
        int wave;
        int hand;
        int number;
        const char* name;
    };
    // Number 0 names the opening, which ignores the hand and is 0.json in waves 1 and 2 but
    // 0a.json in waves 3 and 4. A positive number goes into the wave's folder, and into a select
    // folder below it once the hand is 0 or more: wave 3, hand 0, number 14 gives
    // wave_3/select_0/14.json. Number -1 stays directly in the partner's folder. Settings 0 and 7
    // match no partner and fall back to partner 1.
    const std::vector<Case> cases = {
        {2, 1, -1, 0, "tutorial/partner_2/0.json"},
        {2, 2, 1, 0, "tutorial/partner_2/0.json"},
        {2, 3, -1, 0, "tutorial/partner_2/0a.json"},
        {3, 4, 2, 0, "tutorial/partner_3/0a.json"},
        {2, 1, -1, 3, "tutorial/partner_2/wave_1/3.json"},
        {2, 1, 1, 3, "tutorial/partner_2/wave_1/select_1/3.json"},
        {1, 3, 0, 14, "tutorial/partner_1/wave_3/select_0/14.json"},
        {1, 2, -1, -1, "tutorial/partner_1/-1.json"},
        // A device that never chose a starter plays the first partner's scripts.
        {0, 1, -1, 1, "tutorial/partner_1/wave_1/1.json"},
        {7, 2, -1, 5, "tutorial/partner_1/wave_2/5.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the controller is created, so it holds whether the controller reads it at
        // creation or later.
        engine::UserDefault::getInstance()->setIntegerForKey(TutorialManager::kPartnerTypeKey, c.partnerSetting);
        TutorialBattleController* made = TutorialBattleController::create();
        ASSERT_NE(made, nullptr);
        made->setWave(c.wave);
        made->setSelectedHand(c.hand);
        made->setScriptNumber(c.number);
        EXPECT_EQ(made->getJsonFileName(), c.name);
        // The name also appears in the log behind the cat mark. Later tests look for that line to
        // tell which file was asked for.
        EXPECT_TRUE(logged(std::string("🐱 ") + c.name));
    }
}

TEST_F(TutorialBattleControllerTest, TheScreenIsTheBattleLayoutBoundToTheControllerWithItsMenuOff) {
    build();
    EXPECT_NE(dynamic_cast<TutorialBattleLayer*>(screen), nullptr);
    EXPECT_EQ(screen->getController(), controller);
    EXPECT_EQ(controller->getView(), screen);
    EXPECT_EQ(controller->getStage().name, "はじまりの地");
    EXPECT_EQ(controller->getStage().areaName, "冒険の心得");
    EXPECT_EQ(controller->getStage().bg, "2");
    ASSERT_NE(screen->getMenuButton(), nullptr);
    // The menu button is already hidden and disabled before the screen enters the scene, so no
    // frame can show it.
    EXPECT_FALSE(screen->getMenuButton()->isVisible());
    EXPECT_FALSE(screen->getMenuButton()->isEnabled());
    scene->addChild(screen);
    testing::step();
    ASSERT_NE(screen->getMenuLayer(), nullptr);
    EXPECT_FALSE(screen->getMenuLayer()->getEnabled());
    ASSERT_NE(screen->getBackgroundLayer(), nullptr);
    EXPECT_EQ(screen->getBackgroundLayer()->getLocalZOrder(), -10);
    // Nothing is read before the entry's delay.
    testing::runFor(2.6f);
    // One step and 2.6 s pass without a read, and a further 0.2 s brings it. No script was
    // written, so the warning about 0.json is the proof that the read took place.
    EXPECT_FALSE(logged("tutorial JSON file"));
    testing::runFor(0.2f);
    EXPECT_TRUE(logged("WARNING: tutorial JSON file tutorial/partner_1/0.json missing"));
}

TEST_F(TutorialBattleControllerTest, TheBattleResumesAtTheWaveOfTheStepWithTheOpeningAndTheWavesFirstFile) {
    struct Case {
        const char* step;
        int wave;
        const char* opening;
    };
    // The pairs sit on the boundaries between waves: 0400 is still wave 1, 0401 to 0610 is wave 2,
    // 0611 to 0910 is wave 3, and 0911 starts wave 4. The opening changes between waves 2 and 3.
    const std::vector<Case> cases = {
        {"T100_0400", 1, "0.json"},  {"T100_0401", 2, "0.json"},  {"T100_0610", 2, "0.json"},
        {"T100_0611", 3, "0a.json"}, {"T100_0910", 3, "0a.json"}, {"T100_0911", 4, "0a.json"},
    };
    writeScript("0.json", R"([{"event":"tutorial_wait","wait":1}])");
    writeScript("0a.json", R"([{"event":"tutorial_wait","wait":1}])");
    // Each wave gets two files, 13 and 17 for wave 1 and 43 and 47 for wave 4. The controller has
    // to find the lowest number in the folder, as none of them starts at 1.
    for (int wave = 1; wave <= 4; ++wave) {
        writeScript("wave_" + std::to_string(wave) + "/" + std::to_string(wave * 10 + 3) + ".json",
                    R"([{"event":"tutorial_wait","wait":1}])");
        writeScript("wave_" + std::to_string(wave) + "/" + std::to_string(wave * 10 + 7) + ".json", "[]");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        setStep(c.step);
        // Cases share an opening file, so a line left by the previous case would satisfy the check
        // for this one.
        testing::logs().clear();
        TutorialBattleController* made = TutorialBattleController::create();
        // Called directly on a controller without a screen, so the choice of wave and file is
        // tested apart from the battle's entry.
        made->resumeTutorial(0);
        EXPECT_EQ(made->getWave(), c.wave);
        const std::string first = "tutorial/partner_1/wave_" + std::to_string(c.wave) + "/" +
                                  std::to_string(c.wave * 10 + 3) + ".json";
        EXPECT_TRUE(logged("FirstTutorial of wave " + std::to_string(c.wave) + " : " + first));
        EXPECT_EQ(made->getScriptNumber(), c.wave * 10 + 3);
        EXPECT_TRUE(logged(std::string("🐱 tutorial/partner_1/") + c.opening));
        EXPECT_FALSE(logged("missing"));
    }
}

TEST_F(TutorialBattleControllerTest, AWaveFolderWithoutFilesPlaysTheOpeningAndWarnsOfFileOne) {
    writeScript("0.json", R"([{"event":"tutorial_wait","wait":1}])");
    enter();
    EXPECT_TRUE(logged("event name:tutorial_wait"));
    EXPECT_FALSE(logged("FirstTutorial of wave"));
    EXPECT_TRUE(logged("WARNING: tutorial JSON file tutorial/partner_1/wave_1/1.json missing"));
    // The failed try at file 1 does not take over the script number, which stays at the opening's
    // 0.
    EXPECT_EQ(controller->getScriptNumber(), 0);
    // The opening's wait of 1 s is long over after 5 s, and with no file to go to the number still
    // stays at 0.
    testing::runFor(5);
    EXPECT_EQ(controller->getScriptNumber(), 0);
}

TEST_F(TutorialBattleControllerTest, AGuideOverlayIgnoresTapsForOneAndAHalfWholeSecondsThenMovesOn) {
    writeOverlay("tutorial/T100_0050");
    writeScript("wave_1/1.json", kTapFile);
    // An empty script is enough for the move to succeed, and it leaves the number at 2 with
    // nothing further to run.
    writeScript("wave_1/2.json", "[]");
    enter();
    TutorialBattleExplainLayer* overlay = controller->getExplainLayer();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getParent(), screen);
    EXPECT_EQ(overlay->getLocalZOrder(), TutorialBattleController::kOverlayZOrder);
    EXPECT_EQ(TutorialManager::sharedManager()->getTutorialId(), "T100_0050");
    // The tap hint comes 2 s after the overlay.
    testing::runFor(1.9f);
    EXPECT_EQ(overlay->getEndIcon()->getChildrenCount(), 0u);
    testing::runFor(0.2f);
    EXPECT_EQ(overlay->getEndIcon()->getChildrenCount(), 1u);

    // Whole seconds: the wall clock set back to the overlay's own second counts 0, then 1.
    engine::clock::setNowUnixMs(overlay->getLoadedAt() * 1000 + 900);
    testing::tap(engine::Vec2(320, 600));
    EXPECT_EQ(controller->getExplainLayer(), overlay);
    // In milliseconds up to 1.9 s may have passed, but whole seconds count 1, which is under 1.5,
    // so the tap is ignored. At 2 the tap counts.
    engine::clock::setNowUnixMs((overlay->getLoadedAt() + 1) * 1000 + 900);
    testing::tap(engine::Vec2(320, 600));
    EXPECT_EQ(controller->getExplainLayer(), overlay);
    engine::clock::setNowUnixMs((overlay->getLoadedAt() + 2) * 1000);
    // The tap makes the battle drop the overlay, and its parent is read afterwards, so a reference
    // is held across the tap.
    const testsupport::Held<TutorialBattleExplainLayer> watched(overlay);
    testing::tap(engine::Vec2(320, 600));
    EXPECT_EQ(controller->getExplainLayer(), nullptr);
    EXPECT_EQ(overlay->getParent(), nullptr);
    EXPECT_EQ(controller->getScriptNumber(), 2);
}

TEST_F(TutorialBattleControllerTest, AnOverlayWithoutEndIconShowsNoHintAndStillEndsWithATap) {
    // The flag leaves the end icon out of the overlay's layout.
    writeOverlay("tutorial/T100_0050", false);
    writeScript("wave_1/1.json", kTapFile);
    writeScript("wave_1/2.json", "[]");
    enter();
    ASSERT_NE(controller->getExplainLayer(), nullptr);
    // Three seconds run past the moment when the hint would appear, so the absent icon has to be
    // coped with, and also past the time in which taps are ignored.
    testing::runFor(3);
    EXPECT_EQ(controller->getExplainLayer()->getEndIcon(), nullptr);
    testing::tap(engine::Vec2(320, 600));
    EXPECT_EQ(controller->getExplainLayer(), nullptr);
    EXPECT_EQ(controller->getScriptNumber(), 2);
}

TEST_F(TutorialBattleControllerTest, HandChoicesFollowTheTutorialsSelectionRules) {
    struct Case {
        const char* name;
        int wave;
        const char* script;
        int secondsAfterOverlay;
        int hand;
        bool skill;
        bool accepted;
        int selectedAfter;
        int fileAfter;
        bool overlayStays;
    };
    const char* const kDefend = R"([{"event":"tutorial_force_defend","ccb":"tutorial/T100_0700"}])";
    const char* const kSelect = R"([{"event":"tutorial_select_monster","ccb":"tutorial/T100_0700"}])";
    // An empty script opens no selection, so the choice is refused and the hand stays -1. In wave
    // 4 a choice at 1 s is refused although the hand is already recorded as 2; at 2 s it moves on.
    // A skill in wave 2 turns hand 2 into hand 1, and as the file below is written for hand 2, the
    // number stays 1. The select event takes the overlay away without moving on, while the defend
    // event moves on and keeps it.
    const std::vector<Case> cases = {
        {"closed", 1, "[]", 0, 2, false, false, -1, 1, false},
        {"wave 4 within 1 s", 4, kDefend, 1, 2, false, false, 2, 1, true},
        {"wave 4 past 1 s", 4, kDefend, 2, 2, false, true, 2, 2, true},
        {"wave-2 skill is hand 1", 2, kDefend, 0, 2, true, true, 1, 1, true},
        {"advance", 1, kDefend, 0, 2, false, true, 2, 2, true},
        {"hide", 3, kSelect, 0, 0, true, true, 0, 1, false},
    };
    writeOverlay("tutorial/T100_0700");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wave = "wave_" + std::to_string(c.wave) + "/";
        writeScript(wave + "1.json", c.script);
        // The follow-up goes into the folder of the hand that is passed in, not of the hand that
        // ends up selected.
        writeScript(wave + "select_" + std::to_string(c.hand) + "/2.json", "[]");
        enterAtWave(c.wave);
        TutorialBattleExplainLayer* overlay = controller->getExplainLayer();
        // The extra 900 ms put the clock near the end of a second: 1 s becomes 1.9 s and must
        // still count as 1. The closed case has no overlay to measure from.
        if (overlay != nullptr) engine::clock::setNowUnixMs((overlay->getLoadedAt() + c.secondsAfterOverlay) * 1000 + 900);

        EXPECT_EQ(controller->sendKivChoice(0, c.hand, c.skill), c.accepted);
        // One frame passes before the state is read, so work left to the next frame is done by
        // then.
        testing::step();
        EXPECT_EQ(controller->getSelectedHand(), c.selectedAfter);
        EXPECT_EQ(controller->getScriptNumber(), c.fileAfter);
        EXPECT_EQ(controller->getExplainLayer() != nullptr, c.overlayStays);
        leave();
    }
}

TEST_F(TutorialBattleControllerTest, AChoiceRefusedInWaveFourWithinASecondCanBeMadeAgain) {
    writeOverlay("tutorial/T100_0920");
    writeScript("wave_4/1.json", R"([{"event":"tutorial_force_select_self","ccb":"tutorial/T100_0920"}])");
    writeScript("wave_4/select_1/2.json", "[]");
    enterAtWave(4);
    ASSERT_NE(controller->getExplainLayer(), nullptr);
    const std::int64_t loadedAt = controller->getExplainLayer()->getLoadedAt();
    // The clock has not moved since the overlay came, so this falls within the refused time. The
    // refusal must leave the selection open, or the second try would fail as well.
    EXPECT_FALSE(controller->sendKivChoice(0, 1, false));
    engine::clock::setNowUnixMs((loadedAt + 2) * 1000);
    EXPECT_TRUE(controller->sendKivChoice(0, 1, false));
    EXPECT_EQ(controller->getScriptNumber(), 2);
    // The accepted choice uses up the permission to advance, so a further choice cannot move the
    // script on again.
    EXPECT_FALSE(controller->isAdvanceOnSelect());
}

TEST_F(TutorialBattleControllerTest, ANextOnTimeoutReadFromFileEightPlaysFileTwelveWhicheverWayFileEightEnds) {
    enum class Ending { TimeOut, Skip, Tap, Choice, WaveFourChoice };
    struct Case {
        const char* name;
        Ending ending;
        int wave;
        const char* waiting;
        const char* next;
    };
    // A time-out counts as choosing hand 0, so its file lies in select_0, while skip and tap leave
    // the hand unset and stay in the wave's folder. The wave-4 choice goes to file 9, the number
    // after 8, and not to 12.
    const std::vector<Case> cases = {
        {"time-out", Ending::TimeOut, 1, R"({"event":"tutorial_select_monster"})", "wave_1/select_0/12.json"},
        {"skip", Ending::Skip, 1, R"({"event":"tutorial_skip_button"})", "wave_1/12.json"},
        {"tap", Ending::Tap, 1, R"({"event":"tutorial_wait_tap","ccb":"tutorial/T100_0300"})", "wave_1/12.json"},
        {"choice", Ending::Choice, 1, R"({"event":"tutorial_select_monster"})", "wave_1/select_2/12.json"},
        {"wave-4 choice", Ending::WaveFourChoice, 4, R"({"event":"tutorial_force_defend","ccb":"tutorial/T100_0300"})",
         "wave_4/select_2/9.json"},
    };
    writeOverlay("tutorial/T100_0300");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wave = "wave_" + std::to_string(c.wave) + "/";
        // File 7 is the lowest number in the folder, so entering plays it and finds nothing to do.
        // File 8 is then played by hand.
        writeScript(wave + "7.json", "[]");
        // The first record sets the number to jump to and the second starts the waiting that each
        // case ends in its own way.
        writeScript(wave + "8.json",
                    std::string(R"([{"event":"play_next_on_select","nextOnTimeout":12},)") + c.waiting + "]");
        writeScript(c.next, "[]");
        // The saved step decides the wave on entry: 0911 resumes at wave 4 and 0010 at wave 1.
        setStep(c.wave == 4 ? "T100_0911" : "T100_0010");
        enter();
        playFile(8);
        ASSERT_EQ(controller->getScriptNumber(), 8);
        EXPECT_EQ(controller->getNextOnTimeout(), 12);
        switch (c.ending) {
            // Just over 10 s of frames outlasts the selection's time limit.
            case Ending::TimeOut: testing::runFor(10.1f); break;
            case Ending::Skip: ASSERT_TRUE(testing::tap(localPanel()->getSkipButton())); break;
            case Ending::Tap:
                // Two seconds take the tap past the time in which an overlay ignores it.
                engine::clock::advanceMs(2000);
                testing::tap(engine::Vec2(320, 600));
                break;
            case Ending::Choice: EXPECT_TRUE(controller->sendKivChoice(0, 2, false)); break;
            case Ending::WaveFourChoice:
                // In wave 4 a choice within the first second is refused, so the clock moves on
                // first.
                engine::clock::advanceMs(2000);
                EXPECT_TRUE(controller->sendKivChoice(0, 2, false));
                break;
        }
        testing::step();
        EXPECT_TRUE(logged(std::string("🐱 tutorial/partner_1/") + c.next));
        EXPECT_FALSE(logged(std::string(c.next) + " missing"));
        // The stored number is used once and goes back to -1, so it cannot redirect a later file.
        EXPECT_EQ(controller->getNextOnTimeout(), -1);
        leave();
        // Skip and tap expect the same file name, so the log must be empty before the next case.
        testing::logs().clear();
    }
}

TEST_F(TutorialBattleControllerTest, TheSkipButtonIsOfferedAfterAChoiceOnlyWhenTheScriptAllowsIt) {
    writeOverlay("tutorial/T100_0200");
    writeScript("wave_1/1.json", R"([{"event":"tutorial_select_monster"}])");
    // After the choice of hand 1 the next file is that hand's; the selection, which resets the hand,
    // comes last, as later records are looked up again in the file the reset hand names.
    writeScript("wave_1/select_1/2.json",
                R"([{"event":"skip_button_enable","ccb":"tutorial/T100_0200"},{"event":"tutorial_select_monster"}])");
    writeScript("wave_1/select_0/3.json", "[]");
    enter();
    // The skip button belongs to the local player's panel, so the player has to be seated before
    // the button can be fetched.
    seatLocalPlayer();
    engine::ControlButton* skip = localPanel()->getSkipButton();
    ASSERT_NE(skip, nullptr);
    screen->selectHand(1, false);
    EXPECT_EQ(controller->getSelectedHand(), 1);
    // Choosing a hand alone does not offer the skip, as no skip_button_enable record has been read
    // yet.
    EXPECT_FALSE(controller->isSkipAllowed());
    EXPECT_FALSE(skip->isEnabled());

    // Hand 1 was chosen already: offered at once.
    playFile(2);
    EXPECT_TRUE(controller->isSkipAllowed());
    EXPECT_TRUE(skip->isEnabled());
    ASSERT_NE(controller->getExplainLayer(), nullptr);
    // The selection record in the same file has reset the hand, so a new choice is needed before
    // the next file can be found.
    EXPECT_EQ(controller->getSelectedHand(), -1);
    // Hand 0 makes select_0/3.json the file that the skip moves on to.
    screen->selectHand(0, false);
    EXPECT_TRUE(skip->isEnabled());
    // The tutorial's handler moves on and puts the button out again.
    ASSERT_TRUE(testing::tap(skip));
    EXPECT_FALSE(skip->isEnabled());
    EXPECT_EQ(controller->getExplainLayer(), nullptr);
    EXPECT_TRUE(logged("🐱 tutorial/partner_1/wave_1/select_0/3.json"));
}

TEST_F(TutorialBattleControllerTest, TheLocalPanelIsNamedWithTheNameTheTutorialHolds) {
    // The name has to be held before the player is seated, as the panel takes it from there.
    TutorialManager::sharedManager()->setPlayerName("Sprout");
    enter();
    seatLocalPlayer();
    ASSERT_NE(localPanel()->getNameLabel(), nullptr);
    EXPECT_EQ(localPanel()->getNameLabel()->getString(), "Sprout");
    EXPECT_TRUE(logged("PayerName = Sprout"));
    // The local player is the one in seat 0.
    EXPECT_EQ(controller->getMySelf(), controller->getPlayer(0));
}

TEST_F(TutorialBattleControllerTest, NothingTheScriptScheduledOutlivesTheBattle) {
    setStep("T100_0010");
    enter();
    seatLocalPlayer();
    // Each record leaves something pending: a selection with its time limit, a phrase after 3 s, a
    // partner's choice after 3 s and the end of the stage after 1 s.
    writeScript("wave_1/1.json", R"([{"event":"tutorial_select_monster"},
        {"event":"vorl","vorl":"またね","by":1,"delay":3},
        {"event":"tutorial_kiv_choice","by":1,"kiv":1,"use_skill":false,"interval":3},
        {"event":"stage_clear","interval":1}])");
    playFile(1);
    // Makes sure the script really ran, as otherwise nothing would be pending and the checks below
    // would pass for no reason.
    ASSERT_TRUE(controller->isSelectionOpen());
    // The screen goes with its controller, a time-out, the end, a phrase and a choice pending.
    leave();
    // The destructor's line shows that no pending timer kept the controller alive.
    EXPECT_TRUE(logged("TutorialBattleController::~TutorialBattleController"));
    // Twelve seconds outlast the scheduled delays and the 10 s time limit, so a survivor would
    // have fired by now.
    testing::runFor(12);
    // The step is the one set at the start, so the stage's end did not go through after the battle
    // was left.
    EXPECT_EQ(TutorialManager::sharedManager()->getTutorialId(), "T100_0010");
    EXPECT_EQ(testing::findByText("またね"), nullptr);
}

}  // namespace
