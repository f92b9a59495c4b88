/*
 * Exercises the parts laid over the battle: the panels of player and fellow, the menu page, the
 * dialogs and the indicators. Most tests load a packaged layout into the running scene with
 * show(), drive it through setters, handlers or simulated taps, and read the resulting nodes back.
 * Fades, moving bars and timelines progress only while frames run, so a test waits slightly longer
 * than an animation before it checks the end state. Counters captured by the callbacks reveal
 * whether a button did its work exactly once or not at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Battle/BattleContinueLayer.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattlePanelStandIn.h"
#include "Classes/Battle/BattlePanelStandInLoader.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/BattleRetireConfirmLayer.h"
#include "Classes/Battle/BattleStaminaIndicator.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "Classes/Battle/BattleYellEffectNode.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/StageNameSprite.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/Battle/BattleScreenFixture.h"
#include "tests/PlayedSounds.h"

namespace {

namespace testing = engine::testing;

// A member that is missing or is not a label gives a readable text, so a failed lookup shows up as
// a mismatch instead of a crash.
std::string labelOf(engine::Node* root, const char* member) {
    auto* label = dynamic_cast<engine::Label*>(testing::findByMember(root, member));
    return label != nullptr ? label->getString() : "(no label)";
}

// Each overlay read from its packaged layout into the running scene.
class BattleOverlaysTest : public kivtest::BattleScreenFixture {
protected:
    // Loads the layout, adds it to the scene and runs one frame before the test looks at it. The
    // null check uses EXPECT because ASSERT cannot be used in a function that returns a value.
    template <class Overlay>
    Overlay* show(const std::string& layout) {
        auto* overlay = dynamic_cast<Overlay*>(kiv::createNodeFromCCB(layout));
        EXPECT_NE(overlay, nullptr) << layout;
        if (overlay != nullptr) scene->addChild(overlay);
        testing::step();
        return overlay;
    }
    // A panel as the game reads it, not the recording one the battle screen's tests use.
    BattlePanelStandIn* showPanel(const std::string& layout) {
        // Loaders are looked up by class name while a layout is read, so both names must be
        // registered before show() runs.
        engine::LoaderLibrary::getShared()->registerLoader("BattlePlayerLayer", BattlePanelStandInLoader::loader());
        engine::LoaderLibrary::getShared()->registerLoader("BattleFellowLayer", BattlePanelStandInLoader::loader());
        return show<BattlePanelStandIn>(layout);
    }
};

// --- The panels' shared parts --------------------------------------------------------------------------

TEST_F(BattleOverlaysTest, TheGuardLevelPicksItsSectionAndTheHolderComesAndGoes) {
    auto* panel = showPanel("Battle/BattlePlayerLayer");
    engine::Node* holder = panel->getGuardHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->isVisible());
    // The holder is already hidden: a guard of 0 must not start a hiding action either.
    panel->setGuard(0);
    EXPECT_FALSE(holder->isVisible());
    EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
    // The sections change at 1000 and 2000. 999 is the last value of the first section, and the
    // other two are the first values of theirs.
    const std::vector<std::pair<int, std::string>> levels = {{999, "defense_LV1"}, {1000, "defense_LV2"}, {2000, "defense_LV3"}};
    for (const auto& [guard, section] : levels) {
        panel->setGuard(guard);
        EXPECT_EQ(panel->getGuardAnimation()->getCurrentSectionName(), section) << guard;
        EXPECT_TRUE(panel->getGuardAnimation()->isPlaying());
    }
    EXPECT_TRUE(holder->isVisible());
    // The holder appears with a scaling action; after 0.15 s it has settled at its full size.
    // Hiding is given the same time below.
    testing::runFor(0.15f);
    EXPECT_FLOAT_EQ(holder->getScale(), 1.0f);
    panel->setGuard(0);
    testing::runFor(0.15f);
    EXPECT_FALSE(holder->isVisible());
}

TEST_F(BattleOverlaysTest, HitPointsMoveTheBarOnlyWithAMaximum) {
    auto* panel = showPanel("Battle/BattleFellowLayer");
    ASSERT_NE(panel->getHpBar(), nullptr);
    // 30 of 120 is 25 percent. The bar moves there gradually, hence the wait of a little over half
    // a second.
    panel->setHpAndHpMax(30, 120);
    testing::runFor(0.55f);
    EXPECT_FLOAT_EQ(panel->getHpBar()->getPercentage(), 25.0f);
    // With a maximum of 0 there is no ratio to show. Both numbers are stored, but the bar stays
    // where it was.
    panel->setHpAndHpMax(10, 0);
    testing::runFor(0.55f);
    EXPECT_EQ(panel->getHp(), 10);
    EXPECT_EQ(panel->getHpMax(), 0);
    EXPECT_FLOAT_EQ(panel->getHpBar()->getPercentage(), 25.0f);
    panel->setHpAndHpMax(60, 120);
    // setHp() works with the maximum already stored: 90 of 120 is 75 percent. It comes while the
    // bar is still heading for 50, and the later target wins.
    panel->setHp(90);
    testing::runFor(0.55f);
    EXPECT_FLOAT_EQ(panel->getHpBar()->getPercentage(), 75.0f);
}

TEST_F(BattleOverlaysTest, AResurrectionShowsOnceWhileItLasts) {
    // The effect reads its particles from the harness's resource folder. Half a second of emission
    // plus half a second of particle life means it is over after about 1 s.
    kivtest::writeFile(harness.resourcePath(), "battleEffects/resurrecting/continue.plist",
                       R"(<?xml version="1.0"?><plist version="1.0"><dict><key>maxParticles</key><integer>10</integer>
                          <key>duration</key><real>0.5</real><key>particleLifespan</key><real>0.5</real></dict></plist>)");
    auto* panel = showPanel("Battle/BattlePlayerLayer");
    panel->setResurrecting(true);
    // The second call comes while the resurrection is still on, so it adds neither a sound nor a
    // second particle system.
    panel->setResurrecting(true);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_recover.mp3"), 1u);
    EXPECT_EQ(testing::findAll<engine::ParticleSystem>(panel).size(), 1u);
    EXPECT_TRUE(panel->getResurrectionAnimation()->isVisible());
    // Ending the state hides the animation at once, while the particles run out by themselves and
    // are gone after 1.2 s.
    panel->setResurrecting(false);
    EXPECT_FALSE(panel->getResurrectionAnimation()->isVisible());
    testing::runFor(1.2f);
    EXPECT_TRUE(testing::findAll<engine::ParticleSystem>(panel).empty());
}

TEST_F(BattleOverlaysTest, TheYellEffectSitsLeftOfTheCentreAndPlaysEachTime) {
    auto* panel = showPanel("Battle/BattleFellowLayer");
    panel->startYellAnimation();
    // Starting again reuses the effect node of the first call instead of stacking another on top.
    panel->startYellAnimation();
    const auto effects = testing::findAll<BattleYellEffectNode>(panel);
    ASSERT_EQ(effects.size(), 1u);
    // 130 to the left of 320 and 10 below 50.
    EXPECT_FLOAT_EQ(effects[0]->getPositionX(), 320 - 130);
    EXPECT_FLOAT_EQ(effects[0]->getPositionY(), 50 - 10);
    EXPECT_TRUE(effects[0]->getAnimation()->isPlaying());
}

TEST_F(BattleOverlaysTest, TheJoinAnimationRemovesItselfWhenItEnds) {
    auto* panel = showPanel("Battle/BattlePlayerLayer");
    panel->playJoinAnimation();
    EXPECT_EQ(testing::findAll<kiv::battle::OneShotAnimation>(panel).size(), 1u);
    // Nothing in the test removes the node; it has to leave the panel by itself when its animation
    // is over.
    testing::runFor(1.3f);
    EXPECT_TRUE(testing::findAll<kiv::battle::OneShotAnimation>(panel).empty());
}

TEST_F(BattleOverlaysTest, TheStatusIconsShowTheYellRankAndTheTurnsInTurn) {
    auto* panel = showPanel("Battle/BattlePlayerLayer");
    BattleStatusIconHolder* icons = panel->getStatusIcons();
    // Received yell points occupy one icon, whatever their number. With poison and blindness that
    // makes three, and setting the points back to 0 takes their icon away again.
    panel->updateReceivedYellPoint(15);
    EXPECT_EQ(icons->getYellPoints(), 15);
    panel->setPoison(3);
    panel->setBlind(2);
    EXPECT_EQ(icons->getActiveIcons().size(), 3u);
    panel->updateReceivedYellPoint(0);
    EXPECT_EQ(icons->getActiveIcons().size(), 2u);
    // With more than one active icon the holder shows them by turns, so after about a second and a
    // half another node must be on display.
    engine::Node* shown = icons->getShownIcon();
    testing::runFor(1.55f);
    EXPECT_NE(icons->getShownIcon(), shown);
}

TEST_F(BattleOverlaysTest, TheBuffEffectPlaysOnlyOnTheSelectedIconHoldingThatUnit) {
    // The recording panel remembers the last timeline it was asked to run, which the end of this
    // test reads.
    auto* panel = kivtest::RecordingBattlePanel::create();
    scene->addChild(panel);
    BattleKiv* chosen = BattleKiv::create(1, 1, 0, 1, 1);
    BattleKiv* other = BattleKiv::create(2, 1, 0, 1, 1);
    panel->setHand({chosen, other, nullptr});
    panel->selectHand(0, false);
    // The buff went to the unit in slot 1, but slot 0 is selected.
    panel->buffEffectForSelectedHand(BattleKivBuff::Attack, other);
    EXPECT_TRUE(testing::findAll<kiv::battle::OneShotAnimation>(panel).empty());
    // The right unit this time, but an increase of intelligence alone has no effect to play.
    panel->buffEffectForSelectedHand(BattleKivBuff::Intelligence, chosen);
    EXPECT_TRUE(testing::findAll<kiv::battle::OneShotAnimation>(panel).empty());
    panel->buffEffectForSelectedHand(BattleKivBuff::Both, chosen);
    // The search starts at the icon, which shows that the effect hangs below it and not elsewhere
    // in the panel.
    EXPECT_EQ(testing::findAll<kiv::battle::OneShotAnimation>(panel->getHandIcon(0)).size(), 1u);
    // The hand has three slots, so icon 3 does not exist.
    EXPECT_EQ(panel->getHandIcon(3), nullptr);
    panel->runCCBAnimation("died");
    EXPECT_EQ(panel->getLastTimeline(), "died");
    panel->closeRoulette();
    EXPECT_EQ(panel->getLastTimeline(), "closeRoulette");
}

// --- The menu page ------------------------------------------------------------------------------------

TEST_F(BattleOverlaysTest, TheMenuShowsTheWaveTheEarningsAndTheRoom) {
    auto* menu = show<BattleMenuLayer>("Battle/BattleMenuLayer");
    // Before the battle has told anything, the wave shows dashes and the earnings start at 0.
    EXPECT_EQ(labelOf(menu, "waveCountLabel"), "-/-");
    EXPECT_EQ(labelOf(menu, "expLabel"), "0");
    EXPECT_EQ(labelOf(menu, "coinLabel"), "0");
    EXPECT_FALSE(testing::findByMember(menu, "roomNumberBack")->isVisible());
    // A total of -1 means the number of waves is unknown, and a dash takes its place.
    menu->setWaveNumber(3, -1);
    EXPECT_EQ(labelOf(menu, "waveCountLabel"), "3/-");
    menu->setWaveNumber(2, 5);
    EXPECT_EQ(labelOf(menu, "waveCountLabel"), "2/5");
    menu->setExp(120);
    menu->setCoin(300);
    menu->setMaterial(7);
    EXPECT_EQ(labelOf(menu, "materialLabel"), "7");
    // Room numbers are padded with zeros to six digits.
    menu->setRoomNumber(42);
    EXPECT_EQ(labelOf(menu, "roomNumberLabel"), "000042");
    EXPECT_TRUE(testing::findByMember(menu, "roomNumberBack")->isVisible());
    EXPECT_FLOAT_EQ(testing::findByMember(menu, "container")->getPositionY(), 0);
    // Room 0 means there is no room: its background disappears and the containers move to other
    // heights, the main one from 0 to 25.
    menu->setRoomNumber(0);
    EXPECT_FALSE(testing::findByMember(menu, "roomNumberBack")->isVisible());
    EXPECT_FLOAT_EQ(testing::findByMember(menu, "container")->getPositionY(), 25);
    EXPECT_FLOAT_EQ(testing::findByMember(menu, "labelContainer")->getPositionY(), 50);
    EXPECT_EQ(menu->getPageTitle(), "MENU");
}

TEST_F(BattleOverlaysTest, DropsShowTheirRarityInTheFirstEightIcons) {
    // The test compares texture paths, so the image files must exist; a header with a size is
    // enough for that.
    for (const char* rarity : {"N", "Np", "R", "Rp", "S"}) {
        kivtest::writeFile(harness.resourcePath(), std::string("dropIcons/TreasureIcon_") + rarity + ".png",
                           kivtest::pngHeader(64, 64));
    }
    auto* menu = show<BattleMenuLayer>("Battle/BattleMenuLayer");
    // Icons are numbered from 1. One that is hidden or has no texture gives an empty string, so
    // both count as showing nothing.
    const auto image = [&](int number) {
        engine::Sprite* icon = menu->getDropIcon(number);
        return icon->isVisible() && icon->getTexture() != nullptr ? icon->getTexture()->getPath() : std::string();
    };
    // 0 and 8 lie outside the known rarities. Such drops are not even recorded.
    menu->addDrop(0);
    menu->addDrop(8);
    EXPECT_TRUE(menu->getDrops().empty());
    menu->addDrop(6);
    EXPECT_NE(image(1).find("TreasureIcon_S.png"), std::string::npos);
    // One drop of rarity 6 and eight of rarity 3 make nine. They all stay in the list, but there
    // are eight icons, so the ninth has nowhere to appear and icon 8 keeps the eighth.
    for (int i = 0; i < 8; ++i) menu->addDrop(3);
    EXPECT_EQ(menu->getDrops().size(), 9u);
    EXPECT_NE(image(8).find("TreasureIcon_R.png"), std::string::npos);
    // After a reset the icons are empty and filling begins at icon 1 again. Were the position
    // kept, the next drop would find no free icon.
    menu->resetDropIcon();
    EXPECT_EQ(image(2), "");
    menu->addDrop(1);
    EXPECT_NE(image(1).find("TreasureIcon_N.png"), std::string::npos);
    EXPECT_EQ(image(2), "");
}

TEST_F(BattleOverlaysTest, TheBackKeyTogglesTheMenuOnlyWhileItIsEnabled) {
    auto* menu = show<BattleMenuLayer>("Battle/BattleMenuLayer");
    menu->setVisible(false);
    testing::back();
    testing::step();
    EXPECT_FALSE(menu->isVisible());  // not enabled: the key only hides
    // While enabled the key works both ways: hidden to visible, then back to hidden.
    menu->setEnabled(true);
    testing::back();
    testing::step();
    EXPECT_TRUE(menu->isVisible());
    testing::back();
    testing::step();
    EXPECT_FALSE(menu->isVisible());
    // Disabling the menu does not close it, and the key can still hide a page that is open.
    menu->setVisible(true);
    menu->setEnabled(false);
    testing::back();
    testing::step();
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(BattleOverlaysTest, RetiringFromTheMenuGoesThroughItsConfirmation) {
    auto* menu = show<BattleMenuLayer>("Battle/BattleMenuLayer");
    int retired = 0;
    menu->setRetireCallback([&] { ++retired; });
    auto* confirmation = dynamic_cast<BattleRetireConfirmLayer*>(testing::findByMember(menu, "retireConfirmLayer"));
    EXPECT_FALSE(confirmation->isVisible());
    // The button merely opens the confirmation; the callback waits for its OK.
    testing::tap(testing::findByMember(menu, "retireButton"));
    testing::step();
    EXPECT_TRUE(confirmation->isVisible());
    confirmation->onCancelButtonTapped(nullptr);
    EXPECT_FALSE(confirmation->isVisible());
    EXPECT_EQ(retired, 0);
    // The cancel closed the confirmation, so it is opened again before OK is pressed.
    confirmation->setVisible(true);
    confirmation->onOkButtonTapped(nullptr);
    EXPECT_EQ(retired, 1);
    // The page's own back button, not the one of its header.
    engine::Node* back = nullptr;
    // Looking at direct children alone passes over the header's button, which lies deeper and has
    // the same member name.
    for (engine::Node* child : menu->getChildren()) {
        if (child->getLayoutMemberName() == "backButton") back = child;
    }
    testing::tap(back);
    testing::step();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 1u);
}

// --- The dialogs ----------------------------------------------------------------------------------------

TEST_F(BattleOverlaysTest, TheContinueDialogShowsTheCostAndTheStonesLeft) {
    auto* dialog = show<BattleContinueLayer>("Battle/BattleContinueLayer");
    dialog->setVirtualCurrency(7);
    // The text says that three rare stones are spent to revive, and the second label shows the
    // stock before and after: 7 becomes 4.
    EXPECT_EQ(labelOf(dialog, "retireCostLabel"), "レアストーンを3個消費して復活します。");
    EXPECT_EQ(labelOf(dialog, "vcLabel"), "7個 → 4個");
    // Exactly the cost leaves 0, the lowest result tried here.
    dialog->setVirtualCurrency(3);
    EXPECT_EQ(labelOf(dialog, "vcLabel"), "3個 → 0個");
}

TEST_F(BattleOverlaysTest, CancellingTheRetireKeepsTheDialogAndItsCountdown) {
    auto* dialog = show<BattleContinueLayer>("Battle/BattleContinueLayer");
    int retired = 0;
    int continued = 0;
    dialog->setRetireCallback([&] { ++retired; });
    dialog->setContinueCallback([&] { ++continued; });
    // countDown() starts both the timeline and its sound, which must stop together in each of the
    // ways the dialog can end.
    dialog->countDown();
    dialog->onRetireButtonTapped(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    BattleRetireConfirmLayer* confirmation = dialog->getRetireConfirmLayer();
    EXPECT_TRUE(confirmation->isVisible());
    // Cancelling returns to the dialog as it was, with the countdown still running and audible.
    confirmation->onCancelButtonTapped(nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isCountdownSoundPlaying());
    testing::runFor(10.1f);
    EXPECT_FALSE(dialog->isCountdownSoundPlaying());  // the countdown timeline ended

    // The first countdown has run out, so a new one is started to see that confirming the
    // retirement cuts it short.
    dialog->countDown();
    confirmation->setVisible(true);
    confirmation->onOkButtonTapped(nullptr);
    // A total of one also shows that neither the cancel nor the end of the countdown called the
    // callback.
    EXPECT_EQ(retired, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isCountdownSoundPlaying());

    dialog->setVisible(true);
    dialog->countDown();
    // Continuing needs no confirmation: it calls back, closes the dialog and silences the
    // countdown directly.
    dialog->onContinueButtonTapped(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->isCountdownSoundPlaying());
}

TEST_F(BattleOverlaysTest, AShownDialogSwallowsTouchesOutsideItsButtons) {
    openOffline();
    screen->getContinueLayer()->setVisible(true);
    // The tap lands where the menu button is, beneath the shown dialog. Had it passed through, the
    // menu would have opened.
    testing::tap(testing::findByMember(screen, "menuButton"));
    testing::step();
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());
    screen->getContinueLayer()->setVisible(false);
    screen->getReconnectConfirmLayer()->setVisible(true);
    testing::tap(testing::findByMember(screen, "menuButton"));
    testing::step();
    EXPECT_FALSE(screen->getMenuLayer()->isVisible());
    screen->getReconnectConfirmLayer()->setVisible(false);
    // The same tap with both dialogs hidden does open the menu. Without this step the earlier
    // checks would also pass if the tap simply missed the button.
    testing::tap(testing::findByMember(screen, "menuButton"));
    testing::step();
    EXPECT_TRUE(screen->getMenuLayer()->isVisible());
}

TEST_F(BattleOverlaysTest, TheReconnectConfirmationCallsWhatItWasGiven) {
    auto* dialog = show<BattleReconnectConfirmLayer>("Battle/BattleReconnectConfirmLayer");
    dialog->onReconnectButtonTapped(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE);  // nothing set: nothing called
    int reconnects = 0;
    int cancels = 0;
    // From here on both answers have a callback, and real taps are used to check that the layout's
    // buttons are connected to the handlers.
    dialog->setReconnectCallback([&] { ++reconnects; });
    dialog->setCancelCallback([&] { ++cancels; });
    dialog->setVisible(true);
    testing::tap(testing::findByMember(dialog, "reconnectButton"));
    testing::step();
    EXPECT_EQ(reconnects, 1);
    EXPECT_FALSE(dialog->isVisible());
    // The first answer hid the dialog, so it is shown again for the second.
    dialog->setVisible(true);
    testing::tap(testing::findByMember(dialog, "disconnectButton"));
    testing::step();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_no.mp3"), 1u);
}

// --- The indicators ---------------------------------------------------------------------------------------

TEST_F(BattleOverlaysTest, TheStaminaShowsAsTextAndGauge) {
    auto* indicator = show<BattleStaminaIndicator>("Battle/BattleStaminaIndicator");
    indicator->setStamina(30, 120);
    EXPECT_EQ(indicator->getStaminaLabel()->getString(), "30/120");
    EXPECT_FLOAT_EQ(indicator->getGauge()->getPercentage(), 25.0f);
    // A maximum of 0 empties this gauge, unlike the panels' hit point bar, which keeps its last
    // position.
    indicator->setStamina(5, 0);
    EXPECT_FLOAT_EQ(indicator->getGauge()->getPercentage(), 0.0f);
}

TEST_F(BattleOverlaysTest, AtAWaveStartTheIndicatorShowsForAMoment) {
    auto* indicator = show<BattleStaminaIndicator>("Battle/BattleStaminaIndicator");
    indicator->setStamina(30, 120);
    // The last argument is the beginner mode, which selects the node to be shown.
    indicator->startAnimation(60, 120, true);
    testing::step();
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_TRUE(testing::findByMember(indicator, "forBeginnerMode")->isVisible());
    EXPECT_FALSE(testing::findByMember(indicator, "forNormalMode")->isVisible());
    // Together with the frame stepped above this is just before the end of the display; another
    // 0.1 s takes it past.
    testing::runFor(2.35f);
    EXPECT_TRUE(indicator->isVisible());
    testing::runFor(0.1f);
    EXPECT_FALSE(indicator->isVisible());
    // In beginner mode the gauge ignores the new values: it keeps the 25 percent of 30/120 instead
    // of moving to 60/120.
    EXPECT_FLOAT_EQ(indicator->getGauge()->getPercentage(), 25.0f);

    indicator->startAnimation(60, 120, false);
    EXPECT_FALSE(testing::findByMember(indicator, "forBeginnerMode")->isVisible());
    // In normal mode the gauge waits before it moves: still 25 percent after 0.15 s, and 50
    // percent, or 60 of 120, after 0.75 s.
    testing::runFor(0.15f);
    EXPECT_FLOAT_EQ(indicator->getGauge()->getPercentage(), 25.0f);
    testing::runFor(0.6f);
    EXPECT_FLOAT_EQ(indicator->getGauge()->getPercentage(), 50.0f);
}

TEST_F(BattleOverlaysTest, TheStateIndicationKeepsOneWaitingAnimationAndHidesItAtOnce) {
    auto* indication = show<BattleStateIndicationLayer>("Battle/BattleStateIndicationLayer");
    indication->hideAllIndication();
    EXPECT_FALSE(indication->getConnectionStateNode()->isVisible());
    EXPECT_FALSE(indication->getStageNameSprite()->isVisible());
    indication->setLoadingAnimation(BattleStateIndicationLayer::Meet);
    // The second kind replaces the first. If it were merely added, two animations would play over
    // each other and the node would have two children.
    indication->setLoadingAnimation(BattleStateIndicationLayer::Party);
    ASSERT_EQ(indication->getConnectionStateNode()->getChildrenCount(), 1u);
    EXPECT_EQ(indication->getConnectionStateNode()->getChildren()[0], indication->getWaitingAnimation());
    EXPECT_TRUE(indication->getWaitingAnimation()->isPlaying());
    EXPECT_FALSE(indication->getConnectionStateNode()->isVisible());  // stays hidden once hidden
    // 9 is no known kind. It loads nothing and still removes the animation that was there.
    indication->setLoadingAnimation(9);
    EXPECT_EQ(indication->getWaitingAnimation(), nullptr);
    EXPECT_EQ(indication->getConnectionStateNode()->getChildrenCount(), 0u);
    // None has a file of its own, so asking for its path does not give an empty string.
    EXPECT_EQ(BattleStateIndicationLayer::animationFileOf(BattleStateIndicationLayer::None),
              "battleEffects/rannyu_wait/effect_rannyu_wait.sam");
}

TEST_F(BattleOverlaysTest, TheStagePlateFadesInAndOut) {
    auto* indication = show<BattleStateIndicationLayer>("Battle/BattleStateIndicationLayer");
    // Showing the plate makes it visible at once but fully transparent, and the fade starts after
    // a delay: opacity is still 0 at 0.3 s and 255 at 0.7 s.
    indication->showStageInfo(stage());
    StageNameSprite* plate = indication->getStageNameSprite();
    EXPECT_TRUE(plate->isVisible());
    EXPECT_EQ(labelOf(plate, "stageNameLabel"), "Stage 7");
    EXPECT_EQ(labelOf(plate, "areaNameLabel"), "Green Hollow 2");
    testing::runFor(0.3f);
    EXPECT_EQ(plate->getOpacity(), 0);
    testing::runFor(0.4f);
    EXPECT_EQ(plate->getOpacity(), 255);
    // A plate that is on display takes time to go, so its visibility is checked after the fade has
    // had 0.4 s.
    indication->hideAllIndication();
    testing::runFor(0.4f);
    EXPECT_FALSE(plate->isVisible());
}

}  // namespace
