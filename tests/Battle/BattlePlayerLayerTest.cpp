/*
 * Plays touches on the local player's panel and compares what the battle server receives with what
 * the panel shows. A touch sends a request, and the panel marks a choice only after a choose
 * message is delivered back, so the tests check the two directions separately. Requests pile up
 * over a test; the tests therefore note the count beforehand and look at what came later. Waiting
 * on a flushed marker phrase makes an empty result mean that nothing was sent, not that it was
 * still on its way.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/BattleRouletteContainer.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "engine/base/Bool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "tests/Battle/BattlePanelScreenFixture.h"

namespace {

namespace testing = engine::testing;

// The helpers are public because the gesture lambdas reach them through a BattlePlayerLayerTest
// reference from inside the generated test class, where protected access through a base reference
// does not compile.
class BattlePlayerLayerTest : public kivtest::BattlePanelScreenFixture {
public:
    // A touch that the finger lifts without ending it as a release.
    static void cancelTouchAt(const engine::Vec2& world) {
        // The event takes UI coordinates, so the world point is converted first. Queueing alone
        // delivers nothing; the step that follows lets the dispatcher hand the cancel to the
        // panel.
        engine::Director* director = engine::Director::getInstance();
        director->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::CANCELLED, 0,
                                                   director->convertToUI(world));
        testing::step();
    }

    // The hand slots and skill flags of the choices the server received after `from` requests.
    std::vector<std::pair<int, bool>> choicesSince(std::size_t from) {
        // The flush has to come before the requests are read, or a choice still on the socket
        // would be missed. Its own phrase does not disturb the result, as the loop takes
        // select_kiv requests and no others.
        flushFrames();
        std::vector<std::pair<int, bool>> choices;
        for (const kivtest::BattleRequest& request : namedSince(from, "select_kiv")) {
            // A request without use_skill counts as a choice without the skill, so kiv_index 1
            // alone reads as {1, false}.
            const engine::Bool* skill = request.fields->getBool("use_skill");
            choices.emplace_back(request.fields->intValue("kiv_index"), skill != nullptr && skill->getValue());
        }
        return choices;
    }

    // Down at the point, up by dy in one move, released at once.
    static void flick(const engine::Vec2& from, float dy) {
        // The whole distance is covered in one move and no time is run in between, so the hold
        // that opens the unit popup is not reached.
        testing::press(from);
        testing::moveTo(from + engine::Vec2(0, dy));
        testing::release();
    }

    // Null means either that the screen has no popup or that the popup holds no unit. The hold
    // cases also expect a real unit, which rules out the first.
    BattleKiv* popupUnit() const {
        BattleMonsterInfoPopup* popup = screen->getMonsterInfoPopup();
        return popup != nullptr ? popup->getKiv() : nullptr;
    }
};

using Choices = std::vector<std::pair<int, bool>>;

// A gesture on the dealt hand (Ember with its skill ready, Blaze, Ripple) and what the battle
// server received for it.
struct GestureCase {
    const char* what;
    std::function<void(BattlePlayerLayerTest&)> gesture;
    // The expected choices in order of arrival; an empty list means the gesture must send none.
    Choices received;
};

// The cases run one after another on a single dealt hand. That works because no choose message is
// delivered here, so a sent choice leaves the icons unselected, and because each case has to leave
// the panel as it found it.
TEST_F(BattlePlayerLayerTest, GesturesOnTheHandAndTheChoicesTheServerReceives) {
    openAndDeal();
    const engine::Vec2 first = centreOf(hand(0));
    const engine::Vec2 second = centreOf(hand(1));
    const engine::Vec2 third = centreOf(hand(2));
    // Starting 60 below the centre separates distance from end point. A flick of 110 from here
    // ends 50 above the centre, still on the icon, while the same flick from the centre ends 110
    // above it and off the icon. Both choose the skill at 110; at 109 the first falls back to the
    // action and the second sends nothing.
    const engine::Vec2 firstBottom = first + engine::Vec2(0, -60);
    const std::vector<GestureCase> cases = {
        {"a tap chooses the unit's action", [&](BattlePlayerLayerTest&) { testing::tap(second); }, {{1, false}}},
        {"a slide from hand 1 to hand 3 chooses hand 3 without the skill",
         [&](BattlePlayerLayerTest&) {
             // The icon under the finger at release decides, not the one pressed. Ember's ready
             // skill is not carried over to Ripple.
             testing::press(first);
             testing::moveTo(second);
             testing::moveTo(third);
             testing::release();
         },
         {{2, false}}},
        {"a flick of 110 ending on the icon chooses the skill", [&](BattlePlayerLayerTest&) { flick(firstBottom, 110); },
         {{0, true}}},
        {"a flick of 109 ending on the icon chooses the action", [&](BattlePlayerLayerTest&) { flick(firstBottom, 109); },
         {{0, false}}},
        {"a flick of 110 ending off the icons chooses the skill", [&](BattlePlayerLayerTest&) { flick(first, 110); },
         {{0, true}}},
        {"a flick of 109 ending off the icons chooses nothing", [&](BattlePlayerLayerTest&) { flick(first, 109); }, {}},
        {"a 0.4 s hold shows the unit and chooses nothing",
         [&](BattlePlayerLayerTest& test) {
             // After 0.3 s the popup must still be empty; a further 0.1 s reaches the 0.4 s hold.
             // The release then closes the popup instead of choosing Blaze.
             testing::press(second);
             testing::runFor(0.3f);
             EXPECT_EQ(test.popupUnit(), nullptr);
             testing::runFor(0.1f);
             EXPECT_EQ(test.popupUnit(), test.hand(1)->getKiv());
             testing::release();
             EXPECT_EQ(test.popupUnit(), nullptr);
         },
         {}},
        {"a second touch after a cancelled one needs its own 0.4 s",
         [&](BattlePlayerLayerTest& test) {
             // If the cancelled touch left its 0.3 s running, the popup would open 0.1 s into the
             // second touch. Its absence after another 0.3 s shows that the count starts afresh.
             testing::press(second);
             testing::runFor(0.3f);
             cancelTouchAt(second);
             testing::press(second);
             testing::runFor(0.3f);
             EXPECT_EQ(test.popupUnit(), nullptr);
             testing::runFor(0.1f);
             EXPECT_EQ(test.popupUnit(), test.hand(1)->getKiv());
             testing::release();
         },
         {}},
        {"a touch with touch off",
         [&](BattlePlayerLayerTest& test) {
             // Touch is switched back on inside the case because the later cases use the same
             // panel; the lock further down is undone for the same reason.
             test.local()->setTouchEnabled(false);
             testing::tap(second);
             test.local()->setTouchEnabled(true);
         },
         {}},
        {"a touch between the icons", [&](BattlePlayerLayerTest&) { testing::tap((first + second) * 0.5f); }, {}},
        {"a locked icon",
         [&](BattlePlayerLayerTest& test) {
             test.hand(1)->setLock(true);
             testing::tap(second);
             test.hand(1)->setLock(false);
         },
         {}},
    };
    for (const GestureCase& gestureCase : cases) {
        SCOPED_TRACE(gestureCase.what);
        // The count is taken anew for each case, since the list still holds the choices and marker
        // phrases of the cases before it.
        const std::size_t before = requests().size();
        gestureCase.gesture(*this);
        EXPECT_EQ(choicesSince(before), gestureCase.received);
        // Whatever the gesture, the finger is up by now: info mode is off, no icon is pointed at
        // and the three icons are back at scale 1. A leftover here would spoil the next case.
        EXPECT_FALSE(local()->isUnitInfoMode());
        EXPECT_EQ(local()->getPointedIcon(), nullptr);
        for (int slot = 0; slot < 3; ++slot) EXPECT_FLOAT_EQ(hand(slot)->getScale(), 1.0f) << slot;
    }
}

// Follows the panel's touch switch through a turn: off while the cards are dealt, on with the
// prompt, off at the roll, on again with a new deal and off after the skip. At the stages where it
// is off, a tap on the hand confirms that no choice is sent.
TEST_F(BattlePlayerLayerTest, ThePromptAndTouchComeWithTheDealAndGoWithTheRollAndTheSkip) {
    openBattle();
    seat({localEntry(), partnerEntry(12, 1), "null", "null"});
    controller->setPhase(BattleController::HandSelection);
    BattlePlayer* me = controller->getPlayer(0);
    me->setHand(0, 1, 2);
    local()->startDistributeAnimation(me->getHand(), me);
    // The deal is written out instead of calling deal(), which would run past the prompt delay. At
    // 2.75 s touch and prompt are still off, and after the tap and another 0.05 s both are on.
    testing::runFor(2.75f);
    EXPECT_FALSE(local()->isPanelTouchEnabled());
    EXPECT_FALSE(local()->getPromptAnimation()->isVisible());
    std::size_t before = requests().size();
    testing::tap(centreOf(hand(1)));
    EXPECT_TRUE(choicesSince(before).empty());
    testing::runFor(0.05f);
    EXPECT_TRUE(local()->isPanelTouchEnabled());
    EXPECT_TRUE(local()->getPromptAnimation()->isVisible());

    local()->roll(0, 16, 0, 1.1f);
    // No time is run after the roll starts, so touch and prompt have to go within the call itself.
    EXPECT_FALSE(local()->isPanelTouchEnabled());
    EXPECT_FALSE(local()->getPromptAnimation()->isVisible());
    before = requests().size();
    testing::tap(centreOf(hand(0)));
    EXPECT_TRUE(choicesSince(before).empty());

    deal();
    before = requests().size();
    testing::tap(centreOf(hand(2)));
    EXPECT_EQ(choicesSince(before), (Choices{{2, false}}));
    engine::ControlButton* skip = local()->getSkipButton();
    EXPECT_TRUE(skip->isEnabled());
    testing::runFor(0.3f);
    testing::tap(centreOf(skip));
    // namedSince reads what has already arrived and does not wait, so the flush is needed before
    // counting the skip.
    flushFrames();
    EXPECT_EQ(namedSince(before, "skip").size(), 1u);
    EXPECT_FALSE(local()->isPanelTouchEnabled());
    EXPECT_FALSE(skip->isEnabled());
    before = requests().size();
    testing::tap(centreOf(hand(0)));
    EXPECT_TRUE(choicesSince(before).empty());
}

TEST_F(BattlePlayerLayerTest, AChoiceShowsOnlyWhenTheServersChooseArrives) {
    openAndDeal();
    const std::size_t before = requests().size();
    testing::tap(centreOf(hand(0)));
    EXPECT_EQ(choicesSince(before), (Choices{{0, false}}));
    // The request has reached the server by now, yet the icons are unchanged: the panel does not
    // mark a choice on its own.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(hand(slot)->getSelectionState(), 0) << slot;
    EXPECT_FALSE(hand(0)->getSelectedSprite()->isVisible());
    EXPECT_FALSE(local()->hasUserSelectedKiv());

    // The tap asked for the plain action but this message says use_skill true. State 3 on hand 0
    // and the all-set animation therefore come from the server's message, not from the tap. The
    // other icon goes to state 1 and is shaded.
    deliver(R"({"name":"choose","by":0,"kiv":0,"use_skill":true})");
    EXPECT_EQ(hand(0)->getSelectionState(), 3);
    EXPECT_TRUE(hand(0)->getSelectedSprite()->isVisible());
    EXPECT_TRUE(hand(0)->getAllSetAnimation()->isVisible());
    EXPECT_EQ(hand(1)->getSelectionState(), 1);
    EXPECT_TRUE(hand(1)->getShadeSprite()->isVisible());
    EXPECT_EQ(hand(0)->getLocalZOrder(), 3);
    EXPECT_EQ(local()->getSelectedHand(), 0);
    EXPECT_TRUE(local()->hasUserSelectedKiv());
    EXPECT_FALSE(local()->getPromptAnimation()->isVisible());

    // The roll of that unit's skill keeps its all-set effects and fades the others away.
    local()->roll(0, 22, 10, 1.5f);
    EXPECT_TRUE(local()->getRoulette()->isVisible());
    EXPECT_TRUE(hand(0)->getCountGoAnimation()->isVisible());
    // The unchosen icon is fully faded after 0.2 s. Together with the next 1.4 s this makes 1.6 s,
    // just past the 1.5 given to roll, when the stop sound has played once and the flash is
    // showing.
    testing::runFor(0.2f);
    EXPECT_EQ(hand(1)->getOpacity(), 0);
    testing::runFor(1.4f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_dicide.mp3"), 1u);
    EXPECT_TRUE(local()->getRoulette()->getFlash()->isVisible());
}

// Checks that a combination mark needs both an enabled unit and the server's choice of that unit,
// then that a roll given -1 keeps turning, and last that clean() readies the panel for another
// turn.
TEST_F(BattlePlayerLayerTest, MarksWaitForTheEchoAndAnEndlessRollNeverReports) {
    openAndDeal();
    hand(0)->getKiv()->setCombinationEnabled(true);
    // The unit is enabled but no choice has been echoed, so the update is refused. After the echo
    // the same call succeeds, while the unchosen hand 1 is still refused.
    EXPECT_FALSE(local()->updateCombinationMark(hand(0)->getKiv(), true));
    EXPECT_FALSE(hand(0)->getCombinationMark()->isVisible());
    deliver(R"({"name":"choose","by":0,"kiv":0,"use_skill":false})");
    EXPECT_TRUE(local()->updateCombinationMark(hand(0)->getKiv(), true));
    EXPECT_TRUE(hand(0)->getCombinationMark()->isVisible());
    EXPECT_FALSE(local()->updateCombinationMark(hand(1)->getKiv(), true));

    local()->roll(1, -1, 10, 1.1f);
    // 3.0 s is well over twice the 1.1 given to roll. No stop sound has played and the container
    // still runs an action, so the roll has not ended by itself.
    testing::runFor(3.0f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_dicide.mp3"), 0u);
    EXPECT_GT(local()->getRoulette()->getContainer()->getNumberOfRunningActions(), 0u);
    local()->updateReceivedYellPoint(20);
    // clean() is called on a busy panel, with a choice marked, the roulette turning and yell
    // points received, and has to clear it in one go without further frames.
    local()->clean();
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(hand(slot)->isVisible()) << slot;
    EXPECT_FALSE(local()->getRoulette()->isVisible());
    EXPECT_TRUE(local()->getStatusIcons()->getActiveIcons().empty());
    // The next turn's deal brings the hand back, and a tap on it chooses again.
    deal();
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(hand(slot)->isVisible()) << slot;
    const std::size_t before = requests().size();
    testing::tap(centreOf(hand(1)));
    // Had the earlier choice of hand 0 or the endless roll survived clean() and the deal, this tap
    // would not get through.
    EXPECT_EQ(choicesSince(before), (Choices{{1, false}}));
}

}  // namespace
