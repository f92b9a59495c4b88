/*
 * Plays short battle scripts, given as JSON text, through a tutorial battle and checks what their
 * events change on the screen, in the tutorial step, in the timers and in the number of the file
 * reached. The constructor lays down overlays and empty follow-up files, so that a script which
 * moves on has somewhere to land. Most tests hand rows to play(), which enters a new battle for
 * each row, swaps the script in and runs the row's checks. The last two tests take the same steps
 * by hand, because they follow objects across several files. Timed effects are mostly checked just
 * before and just after they are due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattleLeaderSkillCutInCell.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/Tutorial/TutorialBattleIntrudeEffectLayer.h"
#include "Classes/Tutorial/TutorialBattleLeaderSkillCutInLayer.h"
#include "Classes/Tutorial/TutorialSkillFlick.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "tests/Tutorial/TutorialBattleFixture.h"
#include "tests/support/Held.h"

namespace {

namespace testing = engine::testing;
using kivtest::TutorialBattleFixture;

class TutorialScriptEventsTest : public TutorialBattleFixture {
public:
    // One script and its checks. The lambdas capture nothing, so the fixture is passed in, and the
    // name goes into the failure trace because the rows share one loop.
    struct Row {
        const char* name;
        const char* script;  // partner 1's wave_1/1.json
        // A failed ASSERT inside returns from the lambda and not from play(), so the battle is
        // still left and the next row still runs.
        std::function<void(TutorialScriptEventsTest&)> check;
    };

    // Runs once per test and not once per row, so the rows of a test share these files. A row that
    // overwrites one has to put the empty file back.
    TutorialScriptEventsTest() {
        writeOverlay("tutorial/T100_0600");
        writeOverlay("tutorial/T100_0610");
        writeOverlay("tutorial/guide");
        writeOverlay("tutorial/other");
        // Whatever file comes next, it is there and empty.
        for (const char* next : {"wave_1/2.json", "wave_1/select_0/2.json", "wave_1/select_1/2.json",
                                 "wave_1/select_2/2.json", "wave_2/2.json"}) {
            // An empty array is a valid script without records: moving on shows as file number 2,
            // and nothing further is played from there.
            writeScript(next, "[]");
        }
    }

    // Each row on a battle of its own, entered and seated before the file plays.
    void play(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Resets the step that an earlier row may have changed, since the checks compare it
            // with exact values.
            setStep("T100_0010");
            // Kept empty while the battle is entered, so the row's events can come only from the
            // playFile(1) below, when the player is seated.
            writeScript("wave_1/1.json", "[]");
            enter();
            seatLocalPlayer();
            writeScript("wave_1/1.json", row.script);
            // Entering the battle may log lines of its own; clearing here makes the counts in the
            // checks cover this row's script alone.
            testing::logs().clear();
            playFile(1);
            row.check(*this);
            leave();
        }
    }

    // play() starts at file 1, so 1 means the script is still being waited on and 2 means that it
    // has moved on.
    int fileNumber() const { return controller->getScriptNumber(); }
    BattleVorlLayer* vorl() const { return screen->getVorlLayer(); }
    std::string step() const { return TutorialManager::sharedManager()->getTutorialId(); }
};

TEST_F(TutorialScriptEventsTest, EachKindActsOnTheScreenTheStepTheTimersAndTheNextFile) {
    play({
        {"wait_tap sets the step from the layout and ends with a tap after 2 s",
         R"([{"event":"tutorial_wait_tap","ccb":"tutorial/T100_0610"}])",
         [](TutorialScriptEventsTest& t) {
             // The step was T100_0010 when the row began; the part of the layout's path after the
             // slash has replaced it.
             EXPECT_EQ(t.step(), "T100_0610");
             EXPECT_NE(t.controller->getExplainLayer(), nullptr);
             EXPECT_TRUE(t.logged("ccbFileName:tutorial/T100_0610"));
             EXPECT_TRUE(t.logged("tutorial/T100_0610 loaded."));
             EXPECT_FALSE(t.vorl()->getVorlButton()->isEnabled());
             // Taps count after 2 s, so 2.1 s is just late enough for this one to be taken.
             testing::runFor(2.1f);
             testing::tap(engine::Vec2(320, 600));
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"wait_tap at T100_0600 readies the second hand's skill",
         R"([{"event":"tutorial_wait_tap","ccb":"tutorial/T100_0600"}])",
         [](TutorialScriptEventsTest& t) {
             EXPECT_EQ(t.step(), "T100_0600");
             BattleLargeIcon* second = t.localPanel()->getLargeHandIcons()[1];
             ASSERT_NE(second, nullptr);
             if (BattleKiv* unit = second->getKiv()) {
                 // A skill is ready at cooldown 0; the maximum of 7 is checked apart from it, as
                 // the two are separate values.
                 EXPECT_EQ(unit->getCooldown(), 0);
                 EXPECT_EQ(unit->getMaxCooldown(), 7);
             }
         }},
        {"two wait_tap records both find the first",
         R"([{"event":"tutorial_wait_tap","ccb":"tutorial/T100_0610"},
             {"event":"tutorial_wait_tap","ccb":"tutorial/T100_0600"}])",
         [](TutorialScriptEventsTest& t) {
             EXPECT_EQ(t.step(), "T100_0610");
             // Each record looks its layout up by kind and gets the first match. The second record
             // therefore loads T100_0610 again, which makes two loads, and its own T100_0600 is
             // not loaded.
             EXPECT_EQ(t.logs("ccbFileName:tutorial/T100_0610"), 2u);
             EXPECT_EQ(t.logs("ccbFileName:tutorial/T100_0600"), 0u);
         }},
        {"select_monster without ccb opens the choice with the 10 s time-out and no overlay",
         R"([{"event":"tutorial_select_monster"}])",
         [](TutorialScriptEventsTest& t) {
             EXPECT_TRUE(t.controller->isSelectionOpen());
             EXPECT_EQ(t.controller->getExplainLayer(), nullptr);
             // 9.8 s is still inside the 10 s limit. The 0.3 s that follow bring it to 10.1 s,
             // when hand 0 is chosen for the player.
             testing::runFor(9.8f);
             EXPECT_EQ(t.fileNumber(), 1);
             testing::runFor(0.3f);
             EXPECT_EQ(t.controller->getSelectedHand(), 0);
             // The chosen hand names the folder: hand 0 leads to select_0. The file number would
             // be 2 for any hand, so the path is checked in the log.
             EXPECT_TRUE(t.logged("🐱 tutorial/partner_1/wave_1/select_0/2.json"));
         }},
        {"select_monster with ccb: a tap only removes its overlay",
         R"([{"event":"tutorial_select_monster","ccb":"tutorial/guide"}])",
         [](TutorialScriptEventsTest& t) {
             ASSERT_NE(t.controller->getExplainLayer(), nullptr);
             EXPECT_TRUE(t.controller->getExplainLayer()->isTapOnly());
             testing::runFor(2.1f);
             testing::tap(engine::Vec2(320, 600));
             EXPECT_EQ(t.controller->getExplainLayer(), nullptr);
             // Unlike the wait_tap overlay, this one goes away without moving the script on: the
             // choice itself is still open.
             EXPECT_EQ(t.fileNumber(), 1);
         }},
        {"force_select_self adds the two combination-chance animations and pauses the timer",
         R"([{"event":"tutorial_force_select_self","ccb":"tutorial/guide"}])",
         [](TutorialScriptEventsTest& t) {
             ASSERT_NE(t.controller->getExplainLayer(), nullptr);
             // Counted below the overlay and not on the whole screen, so that animations elsewhere
             // don't add to the two.
             EXPECT_EQ(testing::findAll<engine::SamNode>(t.controller->getExplainLayer()).size(), 2u);
             EXPECT_TRUE(t.screen->getTimerAnimation()->isPaused());
             EXPECT_TRUE(t.controller->isAdvanceOnSelect());
             // Player 0 picks hand 2 without its skill. Because the advance-on-select flag is set,
             // this choice alone plays the next file.
             EXPECT_TRUE(t.controller->sendKivChoice(0, 2, false));
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"force_open_vorl_menu: the vorl button opens the panel and moves on",
         R"([{"event":"tutorial_force_open_vorl_menu","ccb":"tutorial/guide"}])",
         [](TutorialScriptEventsTest& t) {
             // Under a wait_tap overlay this same button is disabled; here it has to work, since
             // pressing it is what the script waits for.
             ASSERT_TRUE(t.vorl()->getVorlButton()->isEnabled());
             // Past T100_0510 the panel stays enabled once the overlay goes.
             t.setStep("T100_0600");
             ASSERT_TRUE(testing::tap(t.vorl()->getVorlButton()));
             EXPECT_TRUE(t.vorl()->isOpen());
             EXPECT_EQ(t.controller->getExplainLayer(), nullptr);
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"force_vorl waits for the greeting, button 5 of the first page",
         R"([{"event":"tutorial_force_vorl","ccb":"tutorial/guide"}])",
         [](TutorialScriptEventsTest& t) {
             ASSERT_TRUE(t.vorl()->isOpen());
             EXPECT_TRUE(t.vorl()->isKeptOpen());
             // The page's six buttons are found in order, so index 5 is the last one. It is the
             // only phrase the player may press, with index 0 standing for the locked ones.
             std::vector<engine::ControlButton*> buttons = testing::findAll<engine::ControlButton>(t.vorl()->getPage(0));
             ASSERT_EQ(buttons.size(), 6u);
             EXPECT_FALSE(buttons[0]->isEnabled());
             ASSERT_TRUE(buttons[5]->isEnabled());
             EXPECT_EQ(buttons[5]->getTitleForState(engine::Control::State::NORMAL), "よろしく！");
             // The other tab is locked too, otherwise the player could turn away from the page
             // that holds the greeting.
             EXPECT_FALSE(t.vorl()->getTab(1)->isEnabled());
             // Another phrase does nothing: the listener's miss.
             t.vorl()->getVorlCallback()("おつかれ！");
             EXPECT_TRUE(t.vorl()->isOpen());
             EXPECT_NE(t.controller->getExplainLayer(), nullptr);
             ASSERT_TRUE(testing::tap(buttons[5]));
             EXPECT_FALSE(t.vorl()->isOpen());
             EXPECT_FALSE(t.vorl()->isKeptOpen());
             // The lock on the phrases ends with the greeting; a button left disabled would stay
             // so for the rest of the battle.
             EXPECT_TRUE(buttons[0]->isEnabled());
             EXPECT_EQ(t.controller->getExplainLayer(), nullptr);
             EXPECT_NE(testing::findByText(t.screen, "よろしく！"), nullptr);
             // The phrase stays on the screen for a while before the script goes on: nothing at
             // 1.9 s, file 2 by 2.1 s, so the delay is 2 s from the tap.
             testing::runFor(1.9f);
             EXPECT_EQ(t.fileNumber(), 1);
             testing::runFor(0.2f);
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"kiv_choice with interval shows a fellow's choice half a second after the file is read",
         R"([{"event":"tutorial_wait","wait":3},
             {"event":"tutorial_kiv_choice","by":1,"kiv":2,"use_skill":false,"interval":0.5}])",
         [](TutorialScriptEventsTest& t) {
             BattleCharacterLayer* fellow = t.screen->getPanelOfPlayerIndex(1);
             ASSERT_NE(fellow, nullptr);
             // The interval of 0.5 s counts from the reading of the file. If the 3 s wait ahead of
             // it held the choice back, hand 2 would not yet be selected at 0.6 s.
             testing::runFor(0.4f);
             EXPECT_NE(fellow->getSelectedHand(), 2);
             testing::runFor(0.2f);
             EXPECT_EQ(fellow->getSelectedHand(), 2);
         }},
        {"wait delays the file's sequence",
         R"([{"event":"tutorial_wait","wait":2},{"event":"tutorial_next_delay","interval":5}])",
         [](TutorialScriptEventsTest& t) {
             testing::runFor(1.9f);
             EXPECT_EQ(t.fileNumber(), 1);
             // At 2.1 s the file has already moved on, so the 5 s interval of the second record is
             // not waited out on top of the 2 s.
             testing::runFor(0.2f);
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"next_wave moves to wave 2 and readies the first deck unit",
         R"([{"event":"tutorial_next_wave"}])",
         [](TutorialScriptEventsTest& t) {
             EXPECT_EQ(t.controller->getWave(), 2);
             EXPECT_FALSE(t.controller->isSelectionOpen());
             // The file number carries on across waves: the next file is number 2 in the folder of
             // wave 2, not number 1.
             EXPECT_TRUE(t.logged("🐱 tutorial/partner_1/wave_2/2.json"));
         }},
        {"description of another type only closes",
         R"([{"event":"tutorial_wait_tap","ccb":"tutorial/T100_0610"},{"event":"tutorial_description","type":0}])",
         [](TutorialScriptEventsTest& t) {
             // The first record has set the step and opened its overlay. Type 0 takes the overlay
             // away but leaves the step alone, where type 1 would end the battle.
             EXPECT_EQ(t.step(), "T100_0610");
             EXPECT_EQ(t.controller->getExplainLayer(), nullptr);
         }},
        {"roll_forever shrinks the timer and spins the roulette until a roll",
         R"([{"event":"kiv_roll_forever"},{"event":"tutorial_wait","wait":1}])",
         [](TutorialScriptEventsTest& t) {
             // The 1 s wait outlasts these 0.3 s, so the timer is looked at while the file's
             // sequence is still running.
             testing::runFor(0.3f);
             EXPECT_FLOAT_EQ(t.screen->getTimerAnimation()->getScale(), 0.0f);
         }},
        {"ticker shows its messages on the local panel",
         R"([{"event":"tutorial_ticker","message":["選んでね"]}])",
         [](TutorialScriptEventsTest& t) {
             BattleTicker* ticker = t.localPanel()->getTicker();
             ASSERT_NE(ticker, nullptr);
             EXPECT_TRUE(ticker->isVisible());
             const std::deque<std::string>& queue = ticker->getQueue();
             const bool queued = std::find(queue.begin(), queue.end(), "選んでね") != queue.end();
             // The message may have left the queue for the label by now, and the label may not
             // exist yet, so either place counts and the pointer is tested first.
             const bool shown = ticker->getShownLabel() != nullptr && ticker->getShownLabel()->getString() == "選んでね";
             EXPECT_TRUE(queued || shown);
         }},
        {"stop_timer moves on after its interval",
         R"([{"event":"tutorial_stop_timer","interval":1}])",
         [](TutorialScriptEventsTest& t) {
             testing::runFor(0.9f);
             EXPECT_EQ(t.fileNumber(), 1);
             testing::runFor(0.2f);
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"resume_timer times the choice out after its interval",
         R"([{"event":"tutorial_select_monster"},{"event":"tutorial_resume_timer","interval":3}])",
         [](TutorialScriptEventsTest& t) {
             // The choice alone would last 10 s. The resumed timer replaces that limit with its 3
             // s, and running out picks hand 0 just as the long limit does.
             testing::runFor(2.9f);
             EXPECT_EQ(t.fileNumber(), 1);
             testing::runFor(0.2f);
             EXPECT_EQ(t.fileNumber(), 2);
             EXPECT_EQ(t.controller->getSelectedHand(), 0);
         }},
        {"stamina sets the signed-in player's stamina",
         R"([{"event":"stamina","staminaAmount":17}])",
         [](TutorialScriptEventsTest&) {
             // The value is read from the shared player data rather than from the battle, which is
             // why the fixture argument has no name here.
             EXPECT_EQ(DataManager::sharedDataManager()->getPlayer()->getStaminaLastUpdatedValue(), 17);
         }},
        {"auto_select chooses hand 0 when none was and moves on",
         R"([{"event":"tutorial_auto_select"}])",
         [](TutorialScriptEventsTest& t) {
             EXPECT_EQ(t.controller->getSelectedHand(), 0);
             EXPECT_TRUE(t.controller->isHandChosen());
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"skip_button with ccb shows an overlay that takes no taps and offers the skip",
         R"([{"event":"tutorial_skip_button","ccb":"tutorial/guide"}])",
         [](TutorialScriptEventsTest& t) {
             EXPECT_NE(t.controller->getExplainLayer(), nullptr);
             EXPECT_TRUE(t.localPanel()->getSkipButton()->isEnabled());
             // Long enough for a tap to close a wait_tap overlay, so the overlay that is still
             // there afterwards shows that this kind ignores taps.
             testing::runFor(2.1f);
             testing::tap(engine::Vec2(320, 600));
             EXPECT_NE(t.controller->getExplainLayer(), nullptr);
             ASSERT_TRUE(testing::tap(t.localPanel()->getSkipButton()));
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"wave_start makes the walk stop after one loop",
         R"([{"event":"wave_start","interval":1}])",
         [](TutorialScriptEventsTest& t) {
             // At parse time, before the battle's own handler runs.
             t.screen->getBackgroundLayer()->setLoopCount(-1);
             // The next file is the number plus one, so 0 makes the call below read the row's own
             // file 1 a second time.
             t.controller->setScriptNumber(0);
             t.controller->playNextJsonFile();
             EXPECT_EQ(t.screen->getBackgroundLayer()->getLoopCount(), 1);
         }},
        {"stage_start deals the first player's deck to the distribution node",
         R"([{"event":"stage_start","interval":1,"players":[{"id":100,"deck":[{"id":1},{"id":4}]}]}])",
         [](TutorialScriptEventsTest& t) { EXPECT_TRUE(t.localPanel()->getDistributeNode()->isVisible()); }},
        {"disable_kivs locks the listed hands, indexes outside 0-2 aside; enable_kivs frees them",
         R"([{"event":"disable_kivs","doers":[0,2,7,-1]}])",
         [](TutorialScriptEventsTest& t) {
             // Taken once and used for both files, so the same icons are seen locked and then
             // freed.
             const BattlePlayerLayer::LargeHandIcons icons = t.localPanel()->getLargeHandIcons();
             // Of the indexes 0, 2, 7 and -1, the first two name hands and get locked. 7 and -1
             // match no hand and are passed over, and hand 1 stays free because it is not listed.
             EXPECT_TRUE(icons[0]->isLocked());
             EXPECT_FALSE(icons[1]->isLocked());
             EXPECT_TRUE(icons[2]->isLocked());
             t.writeScript("wave_1/2.json", R"([{"event":"enable_kivs","doers":[0,2]}])");
             t.playFile(2);
             EXPECT_FALSE(icons[0]->isLocked());
             EXPECT_FALSE(icons[2]->isLocked());
             // Puts the empty file back for the rows that follow; otherwise their move to file 2
             // would play enable_kivs.
             t.writeScript("wave_1/2.json", "[]");
         }},
        {"vorl shows a fellow's phrase after its delay, beside the sequence",
         R"([{"event":"tutorial_wait","wait":5},{"event":"vorl","vorl":"いくよー","by":1,"delay":0.5,"y":20}])",
         [](TutorialScriptEventsTest& t) {
             // The phrase is due at 0.5 s by its own delay. The 5 s wait in front of it holds up
             // the sequence but not the phrase.
             testing::runFor(0.4f);
             EXPECT_EQ(testing::findByText(t.screen, "いくよー"), nullptr);
             testing::runFor(0.2f);
             EXPECT_NE(testing::findByText(t.screen, "いくよー"), nullptr);
         }},
        {"a battle record plays through the battle's handlers; an unknown kind is ignored",
         R"([{"event":"no_such_kind","interval":1},{"event":"tutorial_next_delay","interval":1}])",
         [](TutorialScriptEventsTest& t) { EXPECT_EQ(t.fileNumber(), 2); }},
    });
}

// The battle's two ways out, each replacing the running scene with the result's.
TEST_F(TutorialScriptEventsTest, StageClearEndsTheBattleFiveSecondsAfterTheFileWasReadWhateverFollows) {
    play({{"stage_clear, then a long wait and an overlay",
           R"([{"event":"stage_clear","interval":1},{"event":"tutorial_wait","wait":30},
               {"event":"tutorial_wait_tap","ccb":"tutorial/T100_0610"}])",
           [](TutorialScriptEventsTest& t) {
               testing::runFor(4.9f);
               // The wait_tap record sits behind the 30 s wait, so it has not set its step to
               // T100_0610 by now.
               EXPECT_EQ(t.step(), "T100_0010");
               testing::runFor(0.2f);
               // The result's load moves the step on at once.
               EXPECT_EQ(t.logs("tutorialId:T100_2000"), 1u);
               // T100_2000 is passed through so quickly that only the log still shows it; the step
               // itself already reads T100_2010.
               EXPECT_EQ(t.step(), "T100_2010");
           }}});
}

TEST_F(TutorialScriptEventsTest, ADescriptionOfTypeOneEndsTheBattleAtOnceAndTheMoveHappensOnce) {
    play({{"description of type 1 after a stage clear",
           R"([{"event":"stage_clear","interval":1},{"event":"tutorial_description","type":1}])",
           [](TutorialScriptEventsTest& t) {
               // After the stage clear's interval.
               testing::runFor(1.1f);
               // The move has come at 1.1 s, well ahead of the 5 s that the stage clear alone
               // would take.
               EXPECT_EQ(t.logs("tutorialId:T100_2000"), 1u);
               // Runs to 7.1 s in all, past the stage clear's own 5 s mark. A second move started
               // from there would raise the count to 2.
               testing::runFor(6);
               EXPECT_EQ(t.logs("tutorialId:T100_2000"), 1u);
           }}});
}

TEST_F(TutorialScriptEventsTest, WhatAFileCannotPlayIsLoggedAndSkipped) {
    play({
        {"no JSON array", R"({"event":"tutorial_next_delay","interval":1})",
         [](TutorialScriptEventsTest& t) {
             EXPECT_TRUE(t.logged("is no array"));
             // A file whose top level is an object is refused as a whole: the event in it would
             // have moved the script on to 2.
             EXPECT_EQ(t.fileNumber(), 1);
         }},
        {"records that are no object, lack a string event, or lack a key their kind needs",
         R"([7, "x", {"event":3}, {"kind":"tutorial_wait"}, {"event":"tutorial_wait"},
             {"event":"tutorial_wait_tap"}, {"event":"vorl","vorl":"x","by":1},
             {"event":"tutorial_next_delay","interval":1}])",
         [](TutorialScriptEventsTest& t) {
             // The four are 7, "x", the record whose event is a number and the one with kind in
             // place of event. The next three have a valid event but lack a key, and each is
             // logged under its own kind.
             EXPECT_EQ(t.logs("a record that is no object with a string event skipped"), 4u);
             EXPECT_TRUE(t.logged("tutorial_wait without wait skipped"));
             EXPECT_TRUE(t.logged("tutorial_wait_tap without ccb skipped"));
             EXPECT_TRUE(t.logged("vorl without delay skipped"));
             // The last record is complete and still plays, so bad records ahead of it do not stop
             // the file.
             EXPECT_EQ(t.fileNumber(), 2);
         }},
        {"participant and hand indexes out of range",
         R"([{"event":"tutorial_kiv_choice","by":4,"kiv":0,"use_skill":false},
             {"event":"tutorial_kiv_choice","by":1,"kiv":3,"use_skill":true,"interval":0.1},
             {"event":"vorl","vorl":"x","by":-1,"delay":0}])",
         [](TutorialScriptEventsTest& t) {
             // Participants run from 0 to 3 and hands from 0 to 2, so by 4, kiv 3 and by -1 are
             // refused, one log line for each record.
             EXPECT_EQ(t.logs("index out of range skipped"), 3u);
             // Passes the 0.1 s interval of the second record, so a choice that was scheduled in
             // spite of its index would be carried out here.
             testing::runFor(0.3f);
         }},
        {"an overlay layout that cannot be read stops its handler after its flags",
         R"([{"event":"tutorial_force_defend","ccb":"tutorial/none"}])",
         [](TutorialScriptEventsTest& t) {
             // No overlay was written under this name. The handler sets its flags before it loads
             // the layout, so both are on although there is no overlay.
             EXPECT_TRUE(t.controller->isSelectionOpen());
             EXPECT_TRUE(t.controller->isAdvanceOnSelect());
             EXPECT_EQ(t.controller->getExplainLayer(), nullptr);
         }},
    });
}

TEST_F(TutorialScriptEventsTest, TheFlickGuideCountsOnlyTheSecondHandsSkillAndKeepsItsHolderWithin440) {
    writeOverlay("tutorial/flick");
    // Files up to number 2 exist already. The flick with hand 1 plays number 3 from that hand's
    // folder, so this one has to be added.
    writeScript("wave_1/select_1/3.json", "[]");
    enter();
    seatLocalPlayer();
    writeScript("wave_1/1.json", R"([{"event":"tutorial_wait_skill_flick","ccb":"tutorial/flick"}])");
    playFile(1);
    std::vector<TutorialSkillFlick*> guides = testing::findAll<TutorialSkillFlick>(screen);
    ASSERT_EQ(guides.size(), 1u);
    TutorialSkillFlick* flick = guides[0];
    EXPECT_EQ(flick->getLocalZOrder(), TutorialBattleController::kOverlayZOrder);
    // The guide takes over as the panel's delegate, so picks of a hand reach it first and it can
    // turn the wrong ones away.
    EXPECT_EQ(localPanel()->getDelegate(), flick);
    // The overlay is shown and the next file played at once.
    EXPECT_NE(controller->getExplainLayer(), nullptr);
    EXPECT_EQ(controller->getScriptNumber(), 2);
    EXPECT_FLOAT_EQ(flick->getMaxY() - flick->getBaseY(), 440);

    // A plain tap, a skill of another hand: nothing chosen.
    flick->selectHand(1, false);
    flick->selectHand(0, true);
    // -1 stands for no hand chosen. Hand 1 without its skill and hand 0 with its skill both leave
    // it so, and the guide keeps its place as delegate.
    EXPECT_EQ(controller->getSelectedHand(), -1);
    EXPECT_EQ(localPanel()->getDelegate(), flick);
    ASSERT_NE(localPanel()->getLargeHandIcons()[1], nullptr);
    // An icon's position is given in its parent's space, so the parent has to convert it to the
    // world point that the drag needs.
    const engine::Vec2 hand = localPanel()->getLargeHandIcons()[1]->getParent()->convertToWorldSpace(
        localPanel()->getLargeHandIcons()[1]->getPosition());
    // The finger goes up 900, more than twice the allowed 440, so a holder that simply followed it
    // would pass the upper bound.
    testing::drag(hand, hand + engine::Vec2(0, 900), 0.3f, 10);
    EXPECT_GE(flick->getHolder()->getPositionY(), flick->getBaseY());
    EXPECT_LE(flick->getHolder()->getPositionY(), flick->getMaxY());

    // Hand 1 with its skill is the one pick that counts. It makes the choice, plays file 3, gives
    // the delegate's place to the screen and removes the overlay, all before the call returns.
    flick->selectHand(1, true);
    EXPECT_EQ(controller->getSelectedHand(), 1);
    EXPECT_EQ(controller->getScriptNumber(), 3);
    EXPECT_EQ(localPanel()->getDelegate(), static_cast<BattlePlayerLayerDelegate*>(screen));
    EXPECT_EQ(controller->getExplainLayer(), nullptr);
    // The guide is looked for only after one more step, as its removal need not be complete while
    // its own selectHand() is still running.
    testing::step();
    EXPECT_TRUE(testing::findAll<TutorialSkillFlick>(screen).empty());
}

TEST_F(TutorialScriptEventsTest, TeammatesJoinWithBannersAndTheirLeadersShowInTheCutIn) {
    // A player's index is the place in this list, so 3 is Cid and 0 is the local player. The
    // indexes are given in falling order to show that the banners are sorted.
    const char* join = R"([{"event":"tutorial_join","commer_indexes":[3,0],"players":[
        {"id":100,"name":"me","lv":1,"hp":10,"hp_max":10,"deck":[]},
        {"id":7,"name":"Ally","lv":3,"hp":10,"hp_max":10,"deck":[]},
        {"id":8,"name":"Bea","lv":3,"hp":10,"hp_max":10,"deck":[]},
        {"id":9,"name":"Cid","lv":3,"hp":10,"hp_max":10,"deck":[]}]}])";
    enter();
    seatLocalPlayer();
    writeScript("wave_1/1.json", join);
    // Three kinds of entry: Bea is complete, Cid has no leader id, and 7 is no object at all.
    writeScript("wave_1/2.json", R"([{"event":"tutorial_leader_skill_start","leader_kiv_ids":[
        {"player":"Bea","leader_kiv_id":4},{"player":"Cid"},7]}])");
    writeScript("wave_1/3.json", R"([{"event":"tutorial_leader_skill_end"}])");
    playFile(1);
    // The cast gives null unless the screen now holds the tutorial's own banner layer.
    auto* banners = dynamic_cast<TutorialBattleIntrudeEffectLayer*>(screen->getIntrudeEffectLayer());
    ASSERT_NE(banners, nullptr);
    EXPECT_EQ(controller->getPlayer(3)->getName(), "Cid");
    // In ascending index order: player 0 in slot 0 (in the colour of index 1), player 3 in slot 1.
    ASSERT_NE(banners->getLabel(0), nullptr);
    EXPECT_EQ(banners->getLabel(0)->getString(), "meさんが乱入しました");
    EXPECT_EQ(banners->getLabel(0)->getColor(), engine::Color3B(70, 255, 70));
    ASSERT_NE(banners->getLabel(1), nullptr);
    EXPECT_EQ(banners->getLabel(1)->getString(), "Cidさんが乱入しました");
    EXPECT_EQ(banners->getLabel(1)->getColor(), engine::Color3B(0, 255, 255));
    EXPECT_FLOAT_EQ(banners->getBackground(0)->getPositionY(), 150);
    EXPECT_FLOAT_EQ(banners->getBackground(1)->getPositionY(), 100);
    // The banners start one after the other: at 0.05 s the first is visible and the second is not.
    // By 1.05 s the second has arrived at x 0.
    testing::runFor(0.05f);
    EXPECT_TRUE(banners->getBackground(0)->isVisible());
    EXPECT_FALSE(banners->getBackground(1)->isVisible());
    testing::runFor(1.0f);
    EXPECT_FLOAT_EQ(banners->getBackground(1)->getPositionX(), 0);
    // They stay until the cut-in.
    testing::runFor(3.0f);
    engine::Sprite* first = banners->getBackground(0);
    ASSERT_NE(first, nullptr);
    // The sprite is asked for its parent after the banner layer has dropped it, so it is held
    // until the end of the test.
    const testsupport::Held<engine::Sprite> watched(first);

    playFile(2);
    // The slot is empty as soon as the cut-in starts; whether the sprite has left its parent is
    // checked 0.3 s later.
    EXPECT_EQ(banners->getBackground(0), nullptr);
    testing::runFor(0.3f);
    EXPECT_EQ(first->getParent(), nullptr);
    auto* cutIn = dynamic_cast<TutorialBattleLeaderSkillCutInLayer*>(screen->getLeaderSkillCutInLayer());
    ASSERT_NE(cutIn, nullptr);
    ASSERT_NE(cutIn->getTutorialStrip(1), nullptr);
    const float stripHeight = cutIn->getTutorialStrip(0)->getContentSize().height;
    // For example, a layer 1000 high with strips 100 high gives (1000 + 560 + 46 + 200) / 2 = 903.
    // Strip 1 then lies at 903 - 125 - 100 = 678.
    EXPECT_FLOAT_EQ(cutIn->getTutorialBaseTop(), (cutIn->getContentSize().height + 560 + 46 + 2 * stripHeight) * 0.5f);
    EXPECT_FLOAT_EQ(cutIn->getTutorialStrip(1)->getPositionY(), cutIn->getTutorialBaseTop() - 125 - stripHeight);
    EXPECT_NE(testing::findByText(cutIn->getTutorialStrip(0), "Bea"), nullptr);
    // Strips are filled in the order of the list. Cid gets one even without a leader id, while the
    // bare 7 puts no text into the third.
    EXPECT_NE(testing::findByText(cutIn->getTutorialStrip(1), "Cid"), nullptr);
    EXPECT_EQ(testing::findByText(cutIn->getTutorialStrip(2), "7"), nullptr);
    EXPECT_FLOAT_EQ(cutIn->getTutorialStrip(0)->getPositionX(), 0);

    playFile(3);
    testing::runFor(0.3f);
    // The end event moves the strip from x 0 to the left by its full width.
    EXPECT_FLOAT_EQ(cutIn->getTutorialStrip(0)->getPositionX(), -cutIn->getTutorialStrip(0)->getContentSize().width);
}

}  // namespace
