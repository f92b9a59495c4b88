/*
 * Drives an offline battle screen and checks what it shows: seats mapped to panels, touch
 * handling, timers, overlays and counters. The fixture's constructor opens the screen before each
 * test body, and most tests then call a method on `screen` or seat four players. Results are read
 * back from the node tree, from the calls the recording panels noted, or from the list of played
 * sounds. Nothing moves on its own: animations advance only through `runFor()` and `step()`, so
 * the waits in the tests bracket the moment at which an effect is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "engine/core/LayerColor.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/Battle/BattleScreenFixture.h"
#include "tests/PlayedSounds.h"

namespace {

namespace testing = engine::testing;
using kivtest::participant;

class BattleScreenTest : public kivtest::BattleScreenFixture {
protected:
    // The two banner images must exist before the screen looks for them, as `turnText()` tells the
    // banners apart by the path of the loaded texture.
    BattleScreenTest() {
        for (const char* image : {"Battle/images/text_battleStart.png", "Battle/images/text_turnStart.png"}) {
            kivtest::writeFile(harness.resourcePath(), image, kivtest::pngHeader(200, 60));
        }
        openOffline();
    }

    // A bounding box is given in the parent's coordinates, so it is the parent, not the node
    // itself, that converts the point to world space. The node must therefore have a parent. A box
    // at (10, 20) of size 100 by 40 gives (60, 40) before the conversion.
    static engine::Vec2 centreOf(engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(
            engine::Vec2(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
    }

    // Path of the image on the child tagged 1 of the turn start animation. A missing child,
    // another node type or a sprite without a texture gives an empty string, so the caller's
    // search fails as an expectation instead of crashing on a null pointer.
    std::string turnText() const {
        auto* text = dynamic_cast<engine::Sprite*>(screen->getTurnStartAnimation()->getChildByTag(1));
        return text != nullptr && text->getTexture() != nullptr ? text->getTexture()->getPath() : "";
    }
};

TEST_F(BattleScreenTest, TheLocalPlayerTakesTheFirstPanelAndTheOthersFollowInServerOrder) {
    // Server indexes 0 to 3 hold 77, 12, an empty seat and the local player. Index 3 moves to
    // order 0, and the others keep their sequence behind it: index 0 becomes order 1, index 1
    // order 2 and index 2 order 3.
    seat({participant(77), participant(12), participant(0), participant(kMyId)});
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(3), 0);
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(0), 1);
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(1), 2);
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(2), 3);
    EXPECT_EQ(screen->getPlayerIndexFromClientOrder(2), 1);
    EXPECT_EQ(screen->getPlayerIndexFromClientOrder(0), 3);
    EXPECT_EQ(screen->getPlayerFromClientOrder(0), controller->getPlayer(3));
    // Values outside the four seats give -1 in both directions, so callers have to check the
    // result before they index with it.
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(4), -1);
    EXPECT_EQ(screen->getPlayerIndexFromClientOrder(-1), -1);
    EXPECT_EQ(controller->getMySelf(), controller->getPlayer(3));
    // The empty seat is included: order 3 leads to index 2, whose player object exists with user
    // id 0, so its panel must have recorded "setPlayerInfo 0".
    for (int order = 0; order < 4; ++order) {
        EXPECT_TRUE(panelOfOrder(order)->called("setPlayerInfo " + std::to_string(controller->getPlayer(
                        screen->getPlayerIndexFromClientOrder(order))->getUserId())))
            << order;
    }

    // A touch on a participant's area opens its deck; the empty seat's area (user id 0) opens none.
    engine::Node* popup = screen->getDeckInfoPopup();
    testing::tap(testing::findByMember(screen, "playerTouchArea4"));
    testing::runFor(0.5f);
    EXPECT_FALSE(popup->isVisible());
    // The touch is held down here, because the popup stays only while the finger does. Half a
    // second is enough for it to reach full opacity, and after the release it is gone within 0.3
    // seconds.
    testing::press(centreOf(testing::findByMember(screen, "playerTouchArea1")));
    testing::runFor(0.5f);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getOpacity(), 255);
    testing::release();
    testing::runFor(0.3f);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(BattleScreenTest, WithoutTheLocalPlayerThreeOthersTakeTheFellowPanelsAndTheFourthNone) {
    // Order 0 is reserved for the local player and stays unfilled without one. Indexes 0 to 2 take
    // orders 1 to 3, which leaves index 3 with order -1 and a null panel.
    seat({participant(1), participant(2), participant(3), participant(4)});
    EXPECT_EQ(screen->getPlayerIndexFromClientOrder(0), -1);
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(0), 1);
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(2), 3);
    EXPECT_EQ(screen->getPlayerOrderFromPlayerIndex(3), -1);
    EXPECT_EQ(screen->getPanelOfPlayerIndex(3), nullptr);
    EXPECT_EQ(controller->getMySelf(), nullptr);
}

TEST_F(BattleScreenTest, AnEmptySeatDarkensItsPanelAndTheLocalRoomNumberReachesTheMenu) {
    seat({participant(kMyId), participant(8), participant(9), participant(10)});
    // With the local player at index 0, orders equal indexes. The panel is looked up before the
    // second seating, so the check is made on the very panel that showed player 9.
    kivtest::RecordingBattlePanel* leaving = panelOfIndex(2);
    // A "null" entry empties seat 2 but keeps a player object there, now with the vital "dead".
    // The room id is read from the local player's entry and padded to six digits, 42 becoming
    // "000042".
    seat({R"({"id":)" + std::to_string(kMyId) + R"(,"room_id":42})", participant(8), "null", participant(10)});
    EXPECT_TRUE(leaving->called("darken true"));
    EXPECT_EQ(controller->getPlayer(2)->getVital(), "dead");
    auto* room = dynamic_cast<engine::Label*>(testing::findByMember(screen->getMenuLayer(), "roomNumberLabel"));
    EXPECT_EQ(room->getString(), "000042");
}

TEST_F(BattleScreenTest, TheTurnTimerShowsTheBattleStartOnTheFirstTurnAndTheTurnStartLater) {
    // The turn count picks the banner when the animation starts, so it has to be set before each
    // `startTimerAnimation()`.
    controller->turnCount = 1;
    screen->startTimerAnimation();
    EXPECT_TRUE(screen->getTimerAnimation()->isPlaying());
    EXPECT_NE(turnText().find("text_battleStart.png"), std::string::npos);
    // The hurry-up sign is still hidden after 7.2 seconds and shown after 7.4, so it must appear
    // between the two.
    testing::runFor(7.2f);
    EXPECT_FALSE(screen->getHurryUpAnimation()->isVisible());
    testing::runFor(0.2f);
    EXPECT_TRUE(screen->getHurryUpAnimation()->isVisible());
    controller->turnCount = 2;
    screen->startTimerAnimation();
    EXPECT_NE(turnText().find("text_turnStart.png"), std::string::npos);
}

TEST_F(BattleScreenTest, WhileTheContinueDialogShowsATurnStartRunsOnlyItsCountdown) {
    // The dialog must already be visible when the turn starts, since that is what replaces the
    // turn timer with the countdown sound.
    screen->getContinueLayer()->setVisible(true);
    screen->startTimerAnimation();
    EXPECT_FALSE(screen->getTimerAnimation()->isPlaying());
    EXPECT_EQ(kivtest::soundsPlayed("se/se_continue_countdown.mp3"), 1u);
    EXPECT_TRUE(screen->getContinueLayer()->isCountdownSoundPlaying());
}

TEST_F(BattleScreenTest, GameOverTakesTouchAwayAndSoundsItsJingleLater) {
    // The menu is shown first so that its disappearance below is an effect of the game over and
    // not its initial state.
    screen->getMenuLayer()->setVisible(true);
    screen->startGameOverAnimation();
    EXPECT_FALSE(inputEnabled());
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());
    EXPECT_FALSE(screen->getShadowLayer()->isVisible());
    EXPECT_EQ(screen->getGameOverAnimation()->getLocalZOrder(), BattleLayer::kGameOverZOrder);
    EXPECT_TRUE(screen->getGameOverAnimation()->isPlaying());
    // The jingle is delayed: no sound after 1.4 seconds and exactly one after 1.6.
    testing::runFor(1.4f);
    EXPECT_EQ(kivtest::soundsPlayed("se/jingle_gameover.mp3"), 0u);
    testing::runFor(0.2f);
    EXPECT_EQ(kivtest::soundsPlayed("se/jingle_gameover.mp3"), 1u);
}

TEST_F(BattleScreenTest, TheReconnectIndicatorHoldsTouchWhileItShows) {
    screen->showReconnectIndicator(true);
    EXPECT_FALSE(inputEnabled());
    EXPECT_TRUE(screen->getReconnectIndicator()->isVisible());
    EXPECT_EQ(screen->getReconnectIndicator()->getLocalZOrder(), BattleLayer::kReconnectIndicatorZOrder);
    // The same tap is made twice. It does nothing while input is off and opens the menu once the
    // indicator is gone, which shows that the first tap was held back and did not simply miss the
    // button.
    testing::tap(testing::findByMember(screen, "menuButton"));
    testing::step();
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());
    screen->showReconnectIndicator(false);
    EXPECT_TRUE(inputEnabled());
    testing::tap(testing::findByMember(screen, "menuButton"));
    testing::step();
    EXPECT_TRUE(screen->getMenuLayer()->isVisible());
}

TEST_F(BattleScreenTest, TheLayoutSetsUpTheDrawingOrderAndHidesTheOverlays) {
    const std::vector<std::pair<const char*, int>> orders = {
        {"background", -1}, {"enemiesLayer", 30}, {"cutinLayer", 90}, {"playerLayer", 225}, {"fellowLayer1", 222},
        {"fellowLayer3", 220}, {"menuButton", 300}, {"continueLayer", 500}, {"menuLayer", 600},
        {"reconnectConfirmLayer", 1000}};
    // Siblings with a higher z-order are drawn later, so the menu at 600 covers the continue
    // dialog at 500, and the reconnect confirmation at 1000 covers both. The member name is added
    // to a failure to show which entry was wrong.
    for (const auto& [member, z] : orders) {
        EXPECT_EQ(testing::findByMember(screen, member)->getLocalZOrder(), z) << member;
    }
    for (const char* hidden : {"cutinLayer", "staminaIndicator", "menuLayer", "continueLayer", "monsterInfoPopup",
                               "waveCountLayer", "deckInfoPopup", "reconnectConfirmLayer", "messageNode"}) {
        EXPECT_FALSE(testing::findByMember(screen, hidden)->isVisible()) << hidden;
    }
    EXPECT_TRUE(screen->getMenuLayer()->getEnabled());
    EXPECT_EQ(testing::logs().count("Assert failed"), 0u);
}

TEST_F(BattleScreenTest, ScreenWideCountersAndEffects) {
    screen->setWaveNumber(2, 5);
    EXPECT_EQ(screen->getBattleCount()->getString(), "2/5");
    screen->increaseDropCount();
    screen->increaseDropCount();
    EXPECT_EQ(screen->getCapsuleLabel()->getString(), "2");
    screen->resetDropCount();
    EXPECT_EQ(screen->getCapsuleLabel()->getString(), "0");
    screen->damageFlashing();
    EXPECT_TRUE(screen->getShadowLayer()->isVisible());
    // The parentheses around the colour keep the commas inside its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(screen->getShadowLayer()->getColor(), (engine::Color3B{255, 0, 0}));
    // The red flash stands at half opacity, 128 of 255, after 0.16 seconds and has faded out by
    // 0.36.
    testing::runFor(0.16f);
    EXPECT_EQ(screen->getShadowLayer()->getOpacity(), 128);
    testing::runFor(0.2f);
    EXPECT_EQ(screen->getShadowLayer()->getOpacity(), 0);
    EXPECT_EQ(BattleLayer::vorlColorOf(1), (engine::Color3B{70, 255, 70}));
    EXPECT_EQ(BattleLayer::vorlColorOf(0), (engine::Color3B{255, 80, 80}));
    EXPECT_EQ(BattleLayer::vorlColorOf(3), (engine::Color3B{0, 255, 255}));
    // Index 7 lies beyond the four seats and gets plain red, which differs from the lighter red of
    // index 0.
    EXPECT_EQ(BattleLayer::vorlColorOf(7), (engine::Color3B{255, 0, 0}));
}

TEST_F(BattleScreenTest, APhraseShowsOnTheSendersPanelAndAResurrectionOnItsOwn) {
    seat({participant(kMyId), participant(8), participant(9), participant(10)});
    // The second argument is the sender's player index, so only the panel of index 2 plays the
    // animation.
    screen->showVorl("よろしく", 2, 40);
    EXPECT_TRUE(panelOfIndex(2)->called("playVorlAnimation"));
    EXPECT_FALSE(panelOfIndex(1)->called("playVorlAnimation"));
    screen->resurrecting(1);
    EXPECT_TRUE(panelOfIndex(1)->called("setResurrecting true"));
    screen->kivSelect(3, 2, true);
    EXPECT_TRUE(panelOfIndex(3)->called("selectHand 2 skill"));
}

TEST_F(BattleScreenTest, ALayoutThatIsNotABattleScreenGivesNoScreen) {
    // The fixture has built its own screen by now, so the replaced layout affects only the
    // creation below. Its root is a plain layer, which makes the creation return null and log the
    // reason.
    kivtest::writeFile(harness.resourcePath(), "ccb/Battle/BattleLayer.layout",
                       R"({ "format": 1, "root": { "class": "Layer" } })");
    EXPECT_EQ(BattleLayer::createBattleLayer(stage(), BattleLayer::NewEntry), nullptr);
    EXPECT_TRUE(testing::logs().contains("is not a battle screen"));
}

}  // namespace
