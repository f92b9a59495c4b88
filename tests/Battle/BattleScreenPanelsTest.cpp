/*
 * Runs the packaged battle screen with its real panels and checks what they show from loading
 * through the deal to the players' choices. Most tests open the battle, seat participants, give
 * players a hand and start the deal on the panels, then deliver server messages and read the marks
 * on the hand icons. Messages name players by index, and the local player is 0. Deck units are
 * reference counted and shared by decks, hand icons and the info popup, which the last test relies
 * on.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/Battle/BattleDeckInfoPopup.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleMonsterInfoPopup.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/Battle/BattleVorlPlayLayer.h"
#include "Classes/Battle/BattleYellLayer.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Input.h"
#include "engine/ui/Label.h"
#include "tests/Battle/BattlePanelScreenFixture.h"

namespace {

namespace testing = engine::testing;

class BattleScreenPanelsTest : public kivtest::BattlePanelScreenFixture {};

TEST_F(BattleScreenPanelsTest, ThePackagedScreenHoldsItsRealPanelsWithEveryMember) {
    // Cleared first so that the count of failed asserts covers this one load of the layout.
    testing::logs().clear();
    auto* layout = dynamic_cast<BattleLayer*>(kiv::createNodeFromCCB("Battle/BattleLayer"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(testing::logs().count("Assert failed"), 0u);
    EXPECT_NE(layout->getLocalPanel(), nullptr);
    for (int order = 1; order <= 3; ++order) {
        // Fellow panels are numbered from 1 and their backgrounds from 0, so panel 3 has
        // background 2. The ASSERT guards the calls on the panel below.
        ASSERT_NE(layout->getFellowPanel(order), nullptr) << order;
        EXPECT_EQ(layout->getFellowPanel(order)->getBackgroundIndex(), order - 1);
        EXPECT_NE(layout->getFellowPanel(order)->getVorlAnimation(), nullptr);
    }
    EXPECT_NE(layout->getMonsterInfoPopup(), nullptr);
    EXPECT_NE(layout->getDeckInfoPopup(), nullptr);
    EXPECT_NE(layout->getVorlLayer(), nullptr);
    EXPECT_NE(layout->getVorlPlayLayer(), nullptr);
    EXPECT_NE(layout->getYellLayer(), nullptr);
    EXPECT_NE(layout->getPlayerSideEffectLayer(), nullptr);
    EXPECT_EQ(layout->getLocalPanel()->getDelegate(), layout);
    EXPECT_EQ(layout->getLocalPanel()->getMonsterInfoPopup(), layout->getMonsterInfoPopup());
    EXPECT_FALSE(layout->getMonsterInfoPopup()->isVisible());
    EXPECT_FALSE(layout->getDeckInfoPopup()->isVisible());
}

TEST_F(BattleScreenPanelsTest, EnteringShowsTheCurrentDeckAndTheDealShowsTheHandAtItsBrightestPoint) {
    openBattle();
    BattleKivDistributeNode* deal = local()->getDistributeNode();
    // Nobody is seated yet, but the deal already shows the deck's first icon, with its level
    // hidden.
    EXPECT_TRUE(deal->getIcon(0)->isVisible());
    EXPECT_FALSE(deal->getIcon(0)->getLvLabel()->isVisible());
    seat({localEntry(), partnerEntry(12, 1), "null", "null"});
    BattlePlayer* me = controller->getPlayer(0);
    // The buff goes on the first deck unit before that unit is dealt to slot 0, so its animation
    // must appear on hand icon 0 and not on icon 1.
    me->getKivFromDeck(0)->getBuff().updateBuff(5, 0);
    me->setHand(0, 1, 2);
    local()->startDistributeAnimation(me->getHand(), me);
    EXPECT_EQ(local()->getLastTimeline(), "distribute0");
    EXPECT_EQ(hand(0)->getOpacity(), 0);
    // The icons start fully transparent, and 1.25 seconds in all three must be fully opaque.
    testing::runFor(1.25f);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(hand(slot)->getOpacity(), 255) << slot;
    EXPECT_EQ(testing::findAll<kiv::battle::OneShotAnimation>(hand(0)).size(), 1u);  // the attack buff
    EXPECT_TRUE(testing::findAll<kiv::battle::OneShotAnimation>(hand(1)).empty());
}

TEST_F(BattleScreenPanelsTest, APeersChoiceAndDecisionMarkWhoCanCombineWithTheLocalChoice) {
    openAndDeal();
    BattlePlayer* partner = controller->getPlayer(1);
    partner->setHand(0, 1, 2);  // Blaze, Ember, Ripple
    BattleFellowLayer* fellow = screen->getFellowPanel(1);
    fellow->startDistributeAnimation(partner->getHand(), partner);
    // Both sides need the flag: the local choice of slot 0 then marks the partner's slot 0 as well
    // as the local one.
    partner->setEnableCombiSkillForHand(0, true);
    controller->getPlayer(0)->setEnableCombiSkillForHand(0, true);  // Ember, Twin Flame like Blaze

    deliver(R"({"name":"choose","by":0,"kiv":0,"use_skill":false})");
    EXPECT_TRUE(fellow->getHandIcon(0)->getCombinationMark()->isVisible());
    EXPECT_TRUE(hand(0)->getCombinationMark()->isVisible());

    deliver(R"({"name":"choose","by":1,"kiv":2,"use_skill":false})");
    EXPECT_TRUE(fellow->getHandIcon(2)->getSelectedSprite()->isVisible());
    // The partner decides on slot 2, which has no combination flag, so the marks on both sides go
    // out. In the next test the partner decides on the flagged slot 0 and its mark stays.
    deliver(R"({"name":"decide","by":1})");
    EXPECT_TRUE(fellow->isDecided());
    EXPECT_FALSE(fellow->getHandIcon(0)->getCombinationMark()->isVisible());
    EXPECT_FALSE(hand(0)->getCombinationMark()->isVisible());

    deliver(R"({"name":"decide","by":0})");
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_FALSE(fellow->getHandIcon(slot)->getCombinationMark()->isVisible()) << slot;
        EXPECT_FALSE(hand(slot)->getCombinationMark()->isVisible()) << slot;
    }
}

// A new turn's participants free the old deck units while last turn's hand is still on the
// panels and still marked; a peer's decision then reads those units (under AddressSanitizer a
// freed one would fail the test).
TEST_F(BattleScreenPanelsTest, ANewTurnsParticipantsFreeNoUnitStillShown) {
    openAndDeal();
    BattlePlayer* partner = controller->getPlayer(1);
    partner->setHand(0, 1, 2);
    BattleFellowLayer* fellow = screen->getFellowPanel(1);
    fellow->startDistributeAnimation(partner->getHand(), partner);
    partner->setEnableCombiSkillForHand(0, true);
    controller->getPlayer(0)->setEnableCombiSkillForHand(0, true);
    deliver(R"({"name":"choose","by":0,"kiv":0,"use_skill":false})");
    // A plain pointer without a retain, so that the reference count checked below is not raised by
    // the test itself.
    BattleKiv* shownUnit = hand(0)->getKiv();
    deliver(R"({"name":"choose","by":1,"kiv":0,"use_skill":false})");
    ASSERT_TRUE(fellow->getHandIcon(0)->getCombinationMark()->isVisible());

    seat({kivtest::seated(kMyId, {kivtest::deckUnit(3), kivtest::deckUnit(4)}), partnerEntry(12, 1), partnerEntry(13, 2), "null"});
    // Autoreleased references go only when the pool is drained, and until then the count could be
    // too high.
    testing::drainPool();
    EXPECT_NE(controller->getPlayer(0)->getKivFromDeck(0), shownUnit);
    EXPECT_EQ(hand(0)->getKiv(), shownUnit);
    EXPECT_EQ(shownUnit->getReferenceCount(), 1u);  // the hand icon's alone

    controller->setPhase(BattleController::HandSelection);
    // The mark must stay and the skill must still read 300, although the unit now belongs to no
    // deck and lives on through the hand icon.
    deliver(R"({"name":"decide","by":1})");
    EXPECT_TRUE(fellow->getHandIcon(0)->getCombinationMark()->isVisible());
    EXPECT_EQ(shownUnit->getCombinationSkill().id, 300);

    BattleMonsterInfoPopup* popup = screen->getMonsterInfoPopup();
    popup->setKiv(shownUnit);
    // Emptying the hand drops its reference. The count goes from 1 to 3 when the popup takes the
    // unit, then to 2 here, so the popup keeps it alive without the hand.
    local()->setHand({nullptr, nullptr, nullptr});
    EXPECT_EQ(popup->getKiv(), shownUnit);
    EXPECT_EQ(shownUnit->getReferenceCount(), 2u);  // the popup's and the face icon's
    EXPECT_EQ(hand(0)->getLvLabel()->getString(), "");
}

}  // namespace
