/*
 * Plays battle server records for the stage, wave and turn flow through the real controller and
 * checks what reaches the screen, the players and the sounds. A test opens the screen, usually
 * seats the participants with a stage start, then delivers one event after another; an event
 * becomes a handler action followed by a wait. Delays are measured by stepping frames of 1/60 s
 * until a visible or audible sign appears. Sounds and logs add up within a test, so some counts
 * are compared with an earlier value or cleared first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleEvent/BossAriseAnimationNode.h"
#include "Classes/Battle/BattleEvent/Change.h"
#include "Classes/Battle/BattleEvent/Countdown.h"
#include "Classes/Battle/BattleEvent/Distribute.h"
#include "Classes/Battle/BattleEvent/Roll.h"
#include "Classes/Battle/BattleEvent/StageClear.h"
#include "Classes/Battle/BattleEvent/StageClearEffectNode.h"
#include "Classes/Battle/BattleEvent/StageStart.h"
#include "Classes/Battle/BattleEvent/TurnEnd.h"
#include "Classes/Battle/BattleEvent/TurnStart.h"
#include "Classes/Battle/BattleEvent/WaveClear.h"
#include "Classes/Battle/BattleEvent/WaveStart.h"
#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleIntrudeEffectLayer.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattleLeaderSkillCutInCell.h"
#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleRouletteContainer.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "Classes/Battle/BattleStaminaIndicator.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattleTicker.h"
#include "Classes/Battle/BattleWaveCountLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/LogView.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "tests/Battle/BattleFlowFixture.h"
#include "tests/PlayedSounds.h"
#include "tests/support/MemberText.h"

namespace {

namespace testing = engine::testing;

class BattleFlowHandlersTest : public kivtest::BattleFlowFixture {
protected:
    // Takes the client order, not the server index; order 0 is the local player's panel.
    BattleCharacterLayer* panel(int order) const { return screen->getPanelOfClientOrder(order); }
    static std::string text(engine::Node* root, const std::string& member) { return testsupport::memberText(root, member); }
    // Steps frames until the condition holds; the frames it took, -1 past the limit.
    static int framesUntil(const std::function<bool()>& condition, int limit = 600) {
        // The condition is tried before the first step, so something already true gives 0. The
        // default limit of 600 frames waits about 10 s.
        for (int frame = 0; frame <= limit; ++frame) {
            if (condition()) return frame;
            testing::step();
        }
        return -1;
    }
    const std::vector<BattleEnemyNode*>& getEnemyNodes() const { return enemies()->getEnemyNodes(); }
    // Fills the four seats through the stage_start handler itself, so the players exist on the
    // controller and the panels before further events refer to them.
    void seatFour() { playEvent(R"("event":"stage_start",)" + players() + R"(,"interval":0.1)"); }
};

TEST_F(BattleFlowHandlersTest, TheRecordTableMakesTheFlowHandlers) {
    openRealBattle();
    const std::map<std::string, const std::type_info*> kinds = {
        {"stage_start", &typeid(BattleEvent::StageStart)}, {"wave_start", &typeid(BattleEvent::WaveStart)},
        {"change", &typeid(BattleEvent::Change)},          {"turn_start", &typeid(BattleEvent::TurnStart)},
        {"turn_end", &typeid(BattleEvent::TurnEnd)},       {"distribute", &typeid(BattleEvent::Distribute)},
        {"countdown", &typeid(BattleEvent::Countdown)},    {"roll", &typeid(BattleEvent::Roll)},
        {"wave_clear", &typeid(BattleEvent::WaveClear)},   {"stage_clear", &typeid(BattleEvent::StageClear)},
    };
    // A record with an interval yields two actions: the handler, then a wait of that length.
    // typeid on the dereferenced pointer compares the handler's runtime class, not the base type
    // of the list.
    for (const auto& [name, kind] : kinds) {
        std::vector<engine::FiniteTimeAction*> actions;
        battle->addRecord(actions, kivtest::object(R"({"event":")" + name + R"(","interval":0.25})"));
        ASSERT_EQ(actions.size(), 2u) << name;
        EXPECT_EQ(typeid(*actions[0]), *kind) << name;
        EXPECT_FLOAT_EQ(static_cast<float>(actions[1]->getDuration()), 0.25f) << name;
    }
    // Cleared so that the warning can come only from the record below, which lacks an interval and
    // therefore yields the handler without a wait.
    testing::logs().clear();
    std::vector<engine::FiniteTimeAction*> actions;
    battle->addRecord(actions, kivtest::object(R"({"event":"countdown"})"));
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_TRUE(testing::logs().contains("WARNING: interval not specified for countdown"));
}

TEST_F(BattleFlowHandlersTest, StageStartSeatsTheParticipantsAndWalksTwoCycles) {
    openRealBattle();
    BattleStateIndicationLayer* indication = screen->getStateIndicationLayer();
    indication->setLoadingAnimation(BattleStateIndicationLayer::Meet);
    indication->getConnectionStateNode()->setVisible(true);
    seatFour();
    EXPECT_EQ(battle->getPlayer(2)->getUserId(), 13);
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(0), 0);
    EXPECT_EQ(screen->getBackgroundLayer()->getLoopCount(), 1);
    EXPECT_FALSE(indication->getConnectionStateNode()->isVisible());
}

TEST_F(BattleFlowHandlersTest, RollsStopFromTheLastFellowToTheLocalPlayer) {
    // The orders in stopsByOrder are the panels expected to roll; an order left out must not
    // start.
    struct Case {
        std::string rolls;
        std::map<int, float> stopsByOrder;  // client order → seconds
        std::map<int, int> cellsByOrder;
        int localHandSlot;
    };
    const std::string roll = R"({"kiv":0,"action":2,"grade":1,"blind_indexes":[false,true]})";
    // Stops come 0.4 s apart from 1.1 s on, counted over the rolling seats only. In the first case
    // orders 3, 2, 1 and 0 stop at 1.1, 1.5, 1.9 and 2.3 s. In the second the empty object and the
    // null do not roll, so order 2 stops at 1.1 s and order 0 at 1.5 s. An action of -1 still
    // rolls and lands on cell 6.
    const std::vector<Case> cases = {
        {"[" + roll + "," + roll + "," + roll + "," + roll + "]", {{3, 1.1f}, {2, 1.5f}, {1, 1.9f}, {0, 2.3f}},
         {{3, 2}, {2, 2}, {1, 2}, {0, 2}}, 0},
        {R"([{"kiv":1,"action":5,"grade":2},{},{"kiv":2,"action":-1}, null])", {{2, 1.1f}, {0, 1.5f}}, {{2, 6}, {0, 5}}, 1},
    };
    for (const Case& test : cases) {
        openRealBattle();
        seatFour();
        const std::size_t rollsBefore = kivtest::soundsPlayed("se/se_roll.mp3");
        // Delivered without stepping, so that framesUntil finds the frame in which the roll starts
        // and the stop times count from there.
        deliver(R"([{"event":"roll","rolls":)" + test.rolls + R"(,"hands":[[0,1,2],[0,1,2],[0,1,2],[0,1,2]],"interval":3}])");
        const int started = framesUntil([&] { return panel(test.stopsByOrder.begin()->first)->isScheduled("rolled"); });
        ASSERT_GE(started, 0);
        EXPECT_EQ(kivtest::soundsPlayed("se/se_roll.mp3"), rollsBefore + 1);
        for (int order = 0; order < 4; ++order) {
            const bool rolls = test.stopsByOrder.count(order) > 0;
            EXPECT_EQ(panel(order)->isScheduled("rolled"), rolls) << order;
            if (rolls) {
                EXPECT_EQ(panel(order)->getRoulette()->getContainer()->getStoppedCellIndex(), test.cellsByOrder.at(order)) << order;
            }
        }
        std::map<int, int> stoppedAt;
        // 180 frames are 3 s, enough for the latest stop at 2.3 s, which is frame 138. Each order
        // keeps the first frame at which its timer is gone.
        for (int frame = 1; frame <= 180 && stoppedAt.size() < test.stopsByOrder.size(); ++frame) {
            testing::step();
            for (const auto& [order, seconds] : test.stopsByOrder) {
                if (!stoppedAt.count(order) && !panel(order)->isScheduled("rolled")) stoppedAt[order] = frame;
            }
        }
        for (const auto& [order, seconds] : test.stopsByOrder) {
            ASSERT_TRUE(stoppedAt.count(order)) << order;
            EXPECT_NEAR(stoppedAt[order] / 60.0, seconds, 1.5 / 60) << "order " << order;
        }
        BattlePlayer* me = battle->getPlayer(0);
        ASSERT_NE(me->getRolledKiv(), nullptr);
        // The server's "kiv" is a hand slot: 0 in the first case, 1 in the second.
        EXPECT_EQ(me->getRolledKiv(), me->getKivFromHand(test.localHandSlot));
        EXPECT_FALSE(screen->getLocalPanel()->getSkipButton()->isEnabled());
        EXPECT_FALSE(screen->getHurryUpAnimation()->isVisible());
        // The screen is detached, the fixture's reference released and the pointer cleared, so the
        // next case opens on a fresh screen.
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
        testing::step();
    }
}

TEST_F(BattleFlowHandlersTest, ARollOfTheLocalSkillActionAndTheBlindFlagsOfTheRolledUnit) {
    openRealBattle();
    seatFour();
    // Only seat 0 has a roll and a hand here; the flags mark action 1 of the rolled unit as
    // blinded and leave action 0 as it is.
    deliver(R"([{"event":"roll","rolls":[{"kiv":1,"action":5,"grade":3,"blind_indexes":[false,true,false]}],)"
            R"("hands":[[0,1,2]],"interval":3}])");
    ASSERT_GE(framesUntil([&] { return panel(0)->isScheduled("rolled"); }), 0);
    BattlePlayer* me = battle->getPlayer(0);
    EXPECT_EQ(me->getRolledKiv(), me->getKivFromHand(1));
    EXPECT_EQ(me->getRolledKivActionIndex(), 5);
    EXPECT_TRUE(me->getKivFromHand(1)->isActionBlindedAtIndex(1));
    EXPECT_FALSE(me->getKivFromHand(1)->isActionBlindedAtIndex(0));
    // 45 % 8 is 5, the cell that action 5 with grade 2 also lands on in the test above.
    EXPECT_EQ(panel(0)->getRoulette()->getContainer()->getStoppedCellIndex(), 45 % 8);
    EXPECT_EQ(panel(0)->getLastTimeline(), "startRoulette");
    const std::vector<std::string> hints(screen->getLocalPanel()->getTicker()->getQueue().begin(),
                                         screen->getLocalPanel()->getTicker()->getQueue().end());
    EXPECT_EQ(hints.size(), 3u);
    EXPECT_NE(std::find(hints.begin(), hints.end(), BattleEvent::Roll::kYellHint), hints.end());
}

// A change as the battle server sends it: the comers, the players of the seats given (the local
// player at index 0 and partners 12, 13, 14), their leaders.
std::string change(const std::string& comers, int seats, bool inWave = false) {
    // The seats count includes the local player: 3 gives 4101, 12, 13 and a null. The leader list
    // keeps four ids whatever the count; id 2 at index 2 gives P13 a leader without a leader
    // skill.
    return R"("event":"change","commer_indexes":)" + comers + "," + kivtest::BattleFlowFixture::players(seats) +
           R"(,"leader_kiv_ids":[1,1,2,1],"enemies":[],"wave_num":2,"wave_max":3,"change_in_wave":)" +
           (inWave ? "true" : "false") + R"(,"interval":0.1)";
}

TEST_F(BattleFlowHandlersTest, AChangeThatBringsTheLocalPlayerShowsNoBannerAndTheCutInHalfASecondLater) {
    openRealBattle();
    // The local player is the comer, so the partners count as already present: no banner and no
    // link sound, just the cut-in.
    playEvent(change("[0]", 3));
    EXPECT_EQ(battle->getPlayer(2)->getUserId(), 13);
    EXPECT_EQ(screen->getBattleCount()->getString(), "2/3");
    EXPECT_EQ(screen->getIntrudeEffectLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_link.mp3"), 0u);
    BattleLeaderSkillCutInLayer* cutIn = screen->getLeaderSkillCutInLayer();
    const int opened = framesUntil([&] { return cutIn->getTitleAnimation()->isPlaying(); });
    // 0.5 s is 30 frames; the margin of 2.5 takes in the two frames that playEvent has already
    // stepped.
    EXPECT_NEAR(opened / 60.0, 0.5, 2.5 / 60);
    EXPECT_EQ(cutIn->getStrip(0)->getPlayerNameLabel()->getString(), "P12");
    EXPECT_EQ(cutIn->getStrip(1)->getPlayerNameLabel()->getString(), "P13");
    EXPECT_EQ(cutIn->getStrip(1)->getLeaderSkillName()->getString(), "リーダースキル無し");  // Blaze leads P13
    EXPECT_EQ(cutIn->getStrip(0)->getLeaderSkillName()->getString(), "Fire banner");
    EXPECT_EQ(screen->getBackgroundLayer()->getLoopCount(), 0);
}

TEST_F(BattleFlowHandlersTest, TwoOthersJoiningGetBannersATenthApartAndTheCutInAfter156Seconds) {
    openRealBattle();
    playEvent(change("[0]", 1));  // the local player alone
    testing::runFor(3.0f);
    // The comers are given as 2, 1 but the banners follow the server index: index 1 stands at 150
    // and index 2 at 100. One link sound covers both.
    playEvent(change("[2,1]", 3));
    BattleIntrudeEffectLayer* banners = screen->getIntrudeEffectLayer();
    ASSERT_EQ(banners->getChildrenCount(), 2u);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_link.mp3"), 1u);
    auto* first = dynamic_cast<engine::Sprite*>(banners->getChildren().at(0));
    auto* second = dynamic_cast<engine::Sprite*>(banners->getChildren().at(1));
    EXPECT_FLOAT_EQ(first->getPositionY(), 150);  // server index 1 first
    EXPECT_FLOAT_EQ(second->getPositionY(), 100);
    const int firstShown = framesUntil([&] { return first->isVisible(); });
    // Counted on from firstShown, since framesUntil starts at 0 again each time; 0.1 s is 6
    // frames.
    const int secondShown = firstShown + framesUntil([&] { return second->isVisible(); });
    EXPECT_NEAR((secondShown - firstShown) / 60.0, 0.1, 1.5 / 60);
    BattleFellowLayer* fellow = screen->getFellowPanel(1);
    testing::runFor(0.2f);
    EXPECT_EQ(testing::findAll<kiv::battle::OneShotAnimation>(fellow).size(), 1u);  // the join animation

    BattleLeaderSkillCutInLayer* cutIn = screen->getLeaderSkillCutInLayer();
    // The 12 frames are the 0.2 s run above. 1.56 s is about 94 frames after the change was
    // played, with 3.5 frames of margin.
    const int opened = secondShown + 12 + framesUntil([&] { return cutIn->getTitleAnimation()->isPlaying(); });
    EXPECT_NEAR(opened / 60.0, 1.56, 3.5 / 60);
    EXPECT_EQ(cutIn->getStrip(0)->getPlayerNameLabel()->getString(), "P12");

    // P13 leaves and comes back: known, so no second cut-in.
    testing::runFor(3.0f);
    // Two seats leave index 2 null, so P13 is gone without a comer. On the return the link sound
    // plays again, its second time, while the cut-in sound count stays as it was.
    playEvent(change("[]", 2));
    testing::runFor(1.0f);
    const std::size_t cutInsBefore = kivtest::soundsPlayed("se/leader_skill_cutin_moc.mp3");
    playEvent(change("[2]", 3));
    testing::runFor(2.0f);
    EXPECT_EQ(kivtest::soundsPlayed("se/leader_skill_cutin_moc.mp3"), cutInsBefore);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_link.mp3"), 2u);
}

TEST_F(BattleFlowHandlersTest, ABossWaveWarnsAfter275SecondsAndTheBossMusicFollowsTheWarningBy04) {
    openRealBattle();
    seatFour();
    player()->setStaminaMax(60);
    // beginner_modes is a list by server index, and the local player's entry at 0 sets the
    // controller's flag.
    playEvent(R"("event":"wave_start","wave_num":3,"wave_max":3,"is_boss":true,"enemies":[],)" + players() +
          R"(,"beginner_modes":[true,false,false,false],"interval":7)");
    EXPECT_EQ(screen->getWaveCountLayer()->getBattleCount()->getString(), "3/3");
    EXPECT_TRUE(screen->getWaveCountLayer()->isVisible());
    EXPECT_EQ(screen->getBattleCount()->getString(), "3/3");
    EXPECT_TRUE(screen->getStaminaIndicator()->isVisible());
    EXPECT_TRUE(battle->beginnerMode);
    EXPECT_TRUE(screen->getBackgroundLayer()->isMarching());
    EXPECT_EQ(screen->getBackgroundLayer()->getLoopCount(), 0);
    auto warnings = testing::findAll<BattleEvent::BossAriseAnimationNode>(screen->getStateIndicationLayer());
    ASSERT_EQ(warnings.size(), 1u);
    BattleEvent::BossAriseAnimationNode* warning = warnings[0];
    EXPECT_EQ(warning->getLocalZOrder(), 1000);
    EXPECT_EQ(warning->getPosition(), screen->getWarningAnimation()->getPosition());
    // The warning is in place from the start of the wave but waits; its motion and jingle begin at
    // 2.75 s, or 165 frames.
    EXPECT_FALSE(warning->isPlaying());

    const int warned = framesUntil([&] { return kivtest::soundsPlayed("se/jingle_boss_appear.mp3") > 0; });
    EXPECT_NEAR(warned / 60.0, 2.75, 2.5 / 60);
    EXPECT_EQ(warning->getCurrentSectionName(), "motion_start");
    // The music waits for the end of the warning, not for a time of its own from the wave's start:
    // 2.75 s, then 2 s of warning and 0.4 s more, 5.15 s in all. By then the warning has left the
    // screen.
    const int music = warned + framesUntil([&] { return kivtest::soundsPlayed("bgm/bgm_boss_normal.mp3") > 0; });
    EXPECT_NEAR((music - warned) / 60.0, 2.0 + 0.4, 2.5 / 60);  // the packaged warning runs 2 s
    EXPECT_TRUE(testing::findAll<BattleEvent::BossAriseAnimationNode>(screen).empty());
}

TEST_F(BattleFlowHandlersTest, AnotherRecordStoppingTheChainWhileTheBossWarnsStillBringsTheBossMusic) {
    openRealBattle();
    seatFour();
    playEvent(R"("event":"wave_start","wave_num":3,"wave_max":3,"is_boss":true,"enemies":[],"interval":7)");
    // 1 s in, the warning has not begun, so the countdown stops the chain ahead of both jingle and
    // music.
    testing::runFor(1.0f);
    testing::logs().clear();
    playEvent(R"("event":"countdown","interval":0.1)");  // stops the wave's chain
    EXPECT_TRUE(testing::logs().contains("STOP RECORD"));
    // Drops objects that nothing but the pool still held, so a handler kept alive by the pool
    // alone would be gone before the music is due.
    testing::drainPool();
    // With the second already run this passes 5.15 s, when the music is due; it comes once
    // although the record was stopped.
    testing::runFor(4.5f);
    EXPECT_EQ(kivtest::soundsPlayed("bgm/bgm_boss_normal.mp3"), 1u);

    // The screen goes while a second warning runs: the warning and its handler go with it.
    playEvent(R"("event":"wave_start","wave_num":3,"wave_max":3,"is_boss":true,"enemies":[],"interval":7)");
    // 3 s lies inside the warning, which runs from 2.75 to 4.75 s. After the screen goes, another
    // 3 s passes the due time and the count must still be 1.
    testing::runFor(3.0f);
    screen->removeFromParent();
    screen->release();
    screen = nullptr;
    testing::drainPool();
    testing::runFor(3.0f);
    EXPECT_EQ(kivtest::soundsPlayed("bgm/bgm_boss_normal.mp3"), 1u);
}

TEST_F(BattleFlowHandlersTest, WaveClearAddsWhatItCarriesToTheTotals) {
    openRealBattle();
    battle->coin = 100;
    battle->exp = 50;
    battle->material = 3;
    // The values are gains added to the totals: 100 and 40 make 140, 3 and 2 make 5. With no "xp"
    // key exp stays at 50.
    playEvent(R"("event":"wave_clear","coin":40,"material":2,"interval":0.1)");
    EXPECT_EQ(battle->coin, 140);
    EXPECT_EQ(battle->exp, 50);
    EXPECT_EQ(battle->material, 5);
    EXPECT_EQ(text(screen->getMenuLayer(), "coinLabel"), "140");
    EXPECT_EQ(text(screen->getMenuLayer(), "materialLabel"), "5");
    // One bad value does not spoil the record: the coin given as text is ignored, yet "xp" still
    // takes exp from 50 to 57.
    playEvent(R"("event":"wave_clear","coin":"40","xp":7,"interval":0.1)");  // a mistyped coin changes nothing
    EXPECT_EQ(battle->coin, 140);
    EXPECT_EQ(battle->exp, 57);
}

std::string distribute(const std::string& combinable, const std::string& extra = "") {
    // "combinable" is keyed by a skill id and lists, per seat, a flag for each hand slot. The
    // cooldown lists follow the deck, with the values before and after the deal; the "x" is there
    // to show that a value of the wrong type is passed over.
    return R"("event":"distribute","hands":[[0,1,2],[0,1,2],[0,1,2],null],"combinable":)" + combinable +
           R"(,"cooldown_from":[[3,2,1,0],[1,1,1],[0,0,0],null],"cooldown_to":[[2,1,0,0],[0,0,"x"],[0,0,0],null])" + extra +
           R"(,"interval":0.5)";
}

// The one-shot animations the panel itself holds (the combination chance is one).
std::size_t chanceAnimations(engine::Node* panel) {
    std::size_t count = 0;
    // The comparison adds 0 or 1. One-shot animations nested deeper inside the panel do not count,
    // since the search stays on this one level.
    for (engine::Node* child : panel->getChildren()) count += dynamic_cast<kiv::battle::OneShotAnimation*>(child) != nullptr;
    return count;
}

std::vector<std::string> queued(BattleTicker* ticker) {
    std::vector<std::string> hints(ticker->getQueue().begin(), ticker->getQueue().end());
    // Sorted so that two queues compare by content, whatever order the hints were queued in.
    std::sort(hints.begin(), hints.end());
    return hints;
}

TEST_F(BattleFlowHandlersTest, DistributeDealsSetsCooldownsCombinationChancesAndTheHints) {
    using BattleEvent::Distribute;
    struct Case {
        std::string combinable;
        bool localHurt;
        std::vector<int> chanceOrders;          // panels that show the combination chance
        std::vector<std::string> hints;         // besides the skill hint
    };
    const std::vector<Case> cases = {
        // The local player (index 0) can combine with P12: both get the chance, the hint shows.
        {R"({"300":[[true,false,false],[false,true,false],[false,false,false],[]]})", false, {0, 1},
         {Distribute::kCombinationHint}},
        // Only the partners could combine: nothing is set, no hint.
        {R"({"301":[[false,false,false],[true,false,false],[true,false,false],[]]})", true, {}, {Distribute::kHealHint}},
    };
    for (const Case& test : cases) {
        openRealBattle();
        seatFour();
        // 49 HP is low enough for the heal hint that the second case expects; the first leaves the
        // HP as seated.
        if (test.localHurt) battle->getPlayer(0)->setHp(49);
        playEvent(distribute(test.combinable));
        BattlePlayer* me = battle->getPlayer(0);
        // The "to" values stand after the deal: deck unit 0 goes from 3 to 2, unit 2 from 1 to 0.
        EXPECT_EQ(me->getKivFromDeck(0)->getCooldown(), 2);
        EXPECT_EQ(me->getKivFromDeck(2)->getCooldown(), 0);
        EXPECT_EQ(battle->getPlayer(1)->getKivFromDeck(1)->getCooldown(), 0);
        EXPECT_EQ(battle->getPlayer(1)->getKivFromDeck(2)->getCooldown(), 0);  // "x" skipped: it was 0 already
        EXPECT_EQ(screen->getLocalPanel()->getLastTimeline(), "distribute0");
        for (int order = 0; order < 3; ++order) {
            const bool chance = std::find(test.chanceOrders.begin(), test.chanceOrders.end(), order) != test.chanceOrders.end();
            // At first the chance is just scheduled; its animation is there after 0.55 s, past the
            // record's interval of 0.5 s.
            EXPECT_EQ(panel(order)->isScheduled(Distribute::kChanceKey), chance) << order;
            EXPECT_EQ(chanceAnimations(panel(order)), 0u) << order;
        }
        testing::runFor(0.55f);  // past "interval"
        for (int order = 0; order < 3; ++order) {
            const bool chance = std::find(test.chanceOrders.begin(), test.chanceOrders.end(), order) != test.chanceOrders.end();
            EXPECT_EQ(chanceAnimations(panel(order)), chance ? 1u : 0u) << order;
        }
        std::vector<std::string> expected = test.hints;
        expected.push_back(Distribute::kChooseHint);  // Ember's cooldown went to 2: no skill ready
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(queued(screen->getLocalPanel()->getTicker()), expected);
        std::vector<std::string> afterSelect = test.hints;
        afterSelect.push_back(Distribute::kDecideHint);
        afterSelect.push_back(Distribute::kReselectHint);
        // Compared unsorted, so the order counts: the case's own hints first, then deciding, then
        // reselecting.
        EXPECT_EQ(battle->getTickerMessagesAfterSelect(), afterSelect);
        EXPECT_EQ(me->getKivFromHand(0)->isCombinationEnabled(), !test.chanceOrders.empty());
        EXPECT_FALSE(me->getKivFromHand(1)->isCombinationEnabled());
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
        testing::step();
    }
}

TEST_F(BattleFlowHandlersTest, TurnStartCountsTheTurnAndGuardsAndTurnEndResetsTheTurnsMarks) {
    openRealBattle();
    seatFour();
    playEvent(R"("event":"turn_start","guard":1500,)" + players() + R"(,"interval":0.1)");  // no "enemies": skipped
    EXPECT_EQ(battle->turnCount, 0);

    std::string withYell = players();
    // The text "id":4101 is 9 characters long; it is swapped for the same text plus 3 unused yell
    // points, for the yell button check below.
    withYell.replace(withYell.find(R"("id":4101)"), 9, R"("id":4101,"unused_yell_point":3)");
    playEvent(R"("event":"turn_start","guard":1500,"enemies":[],)" + withYell + R"(,"interval":0.1)");
    EXPECT_EQ(battle->turnCount, 1);
    // One guard value serves the whole party: 1500 puts the same section on all four panels.
    for (int order = 0; order < 4; ++order) {
        ASSERT_NE(panel(order)->getGuardAnimation(), nullptr) << order;
        EXPECT_EQ(panel(order)->getGuardAnimation()->getCurrentSectionName(), "defense_LV2") << order;
    }
    EXPECT_TRUE(screen->getYellLayer()->getYellButton()->isEnabled());
    EXPECT_FALSE(screen->getMonsterInfoPopup()->isVisible());

    playEvent(R"("event":"turn_end","guard":0,"interval":0.1)");
    BattleKivDistributeNode* deal = screen->getLocalPanel()->getDistributeNode();
    EXPECT_EQ(deal->getNumberOfRunningActions(), 1u);  // the deal row comes back 0.3 s later
    // 0.5 s outlasts the 0.3 s wait, so the deal row has no action left and shows the deck again,
    // unit 0 in icon 0.
    testing::runFor(0.5f);
    for (int order = 0; order < 4; ++order) EXPECT_FALSE(panel(order)->getGuardHolder()->isVisible()) << order;
    EXPECT_EQ(deal->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(deal->getIcon(0)->isVisible());
    EXPECT_EQ(deal->getIcon(0)->getKiv(), battle->getPlayer(0)->getKivFromDeck(0));
}

TEST_F(BattleFlowHandlersTest, TheCountdownStartsTheTimerAndTheStageClearClosesTheMenus) {
    openRealBattle();
    seatFour();
    playEvent(R"("event":"countdown","interval":0.1)");
    EXPECT_EQ(screen->getTimerAnimation()->getCurrentSectionName(), "motion_start");
    EXPECT_TRUE(screen->isScheduled(BattleLayer::kHurryUpKey));

    playEvent(R"("event":"stage_clear","interval":0.1)");
    auto effects = testing::findAll<BattleEvent::StageClearEffectNode>(screen);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->getParent(), screen);
    EXPECT_EQ(effects[0]->getLocalZOrder(), INT_MAX);
    EXPECT_EQ(effects[0]->getPosition(), engine::Vec2(320, 740));
    EXPECT_EQ(kivtest::soundsPlayed("se/jingle_clear.mp3"), 1u);
    EXPECT_EQ(testing::findAll<engine::ParticleSystem>(effects[0]).size(), 2u);
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());
    EXPECT_FALSE(screen->getMenuLayer()->getEnabled());
    EXPECT_FALSE(screen->getMenuButton()->isEnabled());
    EXPECT_FALSE(screen->getYellLayer()->getYellButton()->isEnabled());
}

TEST_F(BattleFlowHandlersTest, AWavesEnemiesAriseTwoSecondsInOrSixForABoss) {
    using kivtest::enemyState;
    for (const bool boss : {false, true}) {
        openRealBattle();
        seatFour();
        playEvent(R"("event":"wave_start","wave_num":1,"wave_max":3,"is_boss":)" + std::string(boss ? "true" : "false") +
                  R"(,"enemies":)" + kivtest::listOf({enemyState(51, 0, 50), enemyState(52, 1, 0), enemyState(54, 2, 40)}) +
                  R"(,"interval":7)");
        ASSERT_EQ(getEnemyNodes().size(), 3u) << boss;
        EXPECT_EQ(battle->getEnemies().size(), 3u);
        EXPECT_FALSE(enemy(0)->isVisible()) << boss;
        const int arisen = framesUntil([&] { return enemy(0)->isVisible(); });
        EXPECT_NEAR(arisen / 60.0, boss ? 6.0 : 2.0, 3.5 / 60) << boss;
        // If the fallen enemy took a turn of its own, the third would come 0.4 s after the first,
        // and 0.25 s would be too short to see it.
        testing::runFor(0.25f);  // the next living enemy follows 0.2 s later; the fallen one stays down
        EXPECT_TRUE(enemy(2)->isVisible()) << boss;
        EXPECT_FALSE(enemy(1)->isVisible()) << boss;
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
        testing::step();
    }
}

TEST_F(BattleFlowHandlersTest, TheEnemiesOfAChangeTheTurnAndTheTargetsOfTheDealAndTheRoll) {
    using kivtest::enemyState;
    openRealBattle();
    // The local player joins between waves: the enemies are set but stay hidden.
    playEvent(change("[0]", 3).replace(change("[0]", 3).find(R"("enemies":[])"), 12,
                                       R"("enemies":)" + kivtest::listOf({enemyState(51, 0, 50), enemyState(55, 1, 50)})));
    ASSERT_EQ(getEnemyNodes().size(), 2u);
    EXPECT_FALSE(enemy(0)->isVisible());
    EXPECT_FALSE(enemy(1)->isVisible());
    // 2.5 s is past the 2 s after which a wave's enemies rise, so staying hidden here is no mere
    // delay.
    testing::runFor(2.5f);
    EXPECT_FALSE(enemy(0)->isVisible());

    // A turn with a third enemy rebuilds the formation; the same count keeps it.
    playEvent(R"("event":"turn_start","enemies":)" +
              kivtest::listOf({enemyState(51, 0, 50), enemyState(55, 1, 50), enemyState(54, 2, 50)}) + "," + players(3) +
              R"(,"interval":0.1)");
    EXPECT_EQ(getEnemyNodes().size(), 3u);
    EXPECT_EQ(battle->getEnemies().size(), 3u);
    BattleEnemyNode* third = enemy(2);
    playEvent(R"("event":"turn_start","enemies":)" +
              kivtest::listOf({enemyState(51, 0, 40), enemyState(55, 1, 50), enemyState(54, 2, 50)}) + "," + players(3) +
              R"(,"interval":0.1)");
    // The same node pointer shows that the formation was kept, while the HP of 40 shows that the
    // new state was still taken over.
    EXPECT_EQ(enemy(2), third);
    EXPECT_EQ(battle->getEnemies()[0].getHp(), 40);

    EXPECT_FALSE(enemies()->isTargetEnabled());
    // The deal opens targeting and the roll closes it, even a roll with no entries.
    playEvent(distribute("{}"));
    EXPECT_TRUE(enemies()->isTargetEnabled());
    playEvent(R"("event":"roll","rolls":[],"interval":3)");
    EXPECT_FALSE(enemies()->isTargetEnabled());
}

TEST_F(BattleFlowHandlersTest, AJoinAnimationShowsTheComersDeckEvenWhenTheNextRecordReplacesTheParticipants) {
    openRealBattle();
    playEvent(change("[0]", 1));
    testing::runFor(3.0f);
    playEvent(change("[1,2,3]", 4));
    // Before the third comer's row shows (0.21 s), the participants and their decks are replaced.
    std::string others = players();
    // A 0 is appended to each partner id, so 12, 13 and 14 become 120, 130 and 140: different
    // participants with decks of their own.
    for (const char* id : {R"("id":12)", R"("id":13)", R"("id":14)"}) others.replace(others.find(id), 7, std::string(id) + "0");
    playEvent(R"("event":"stage_start",)" + others + R"(,"interval":0.1)");
    // Releases what only the pool still holds of the old participants, so the pending join
    // animation cannot lean on it.
    testing::drainPool();
    testing::runFor(0.3f);
    BattleFellowLayer* third = screen->getFellowPanel(3);
    EXPECT_EQ(third->getDeckRow()->getChildrenCount(), 3u);  // the three faces of the comer's deck then
    EXPECT_EQ(testing::findAll<kiv::battle::OneShotAnimation>(third).size(), 1u);
}

}  // namespace
