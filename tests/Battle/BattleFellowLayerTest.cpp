/*
 * Drives a fellow's battle panel by its own calls and reads back what its icons, labels, bar and
 * timelines show. One panel lives through a whole test, while players and units come from a shared
 * builder, so a test can change the player and call the panel again. Fades and landings move with
 * stepped frames, so their checks follow fixed runs of time. A deal or a set hand has to come
 * before choosing, rolling or darkening.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleIcon.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "tests/Battle/BattlePanelFixture.h"

namespace {

namespace testing = engine::testing;

constexpr int kGuildMateId = 21;

class BattleFellowLayerTest : public kivtest::BattlePanelFixture {
protected:
    // The member is registered before the panel opens, so that id 21 counts as a team mate later
    // while id 30 stays a stranger.
    BattleFellowLayerTest() {
        signedIn()->team->updateMember(kivtest::array(
            R"([{"user_id": 21, "name": "mate", "role": 2, "lv": 3, "display_rank": 4, "power": 5, "last_play_at": 6}])"));
        fellow = show<BattleFellowLayer>("Battle/BattleFellowLayer");
        fellow->setBackgroundImage(1);
    }

    // A partner holding Blaze, Ember and Ripple, dealt all three.
    BattlePlayer* partnerWithHand() {
        // Slot n of the hand holds unit n of the deck because the hand is dealt as 0, 1, 2; the
        // tests below rely on Blaze in slot 0, Ember in slot 1 and Ripple in slot 2.
        BattlePlayer* partner = units.player(kivtest::seated(
            30, {kivtest::deckUnit(2), kivtest::deckUnit(1), kivtest::deckUnit(3, 0, 0)}));
        partner->setHand(0, 1, 2);
        return partner;
    }
    BattleIcon* icon(int slot) const { return fellow->getHandIcon(slot); }

    BattleFellowLayer* fellow = nullptr;
};

// A null node counts as not shown, just like a hidden one.
template <class T>
bool shown(const T* node) {
    return node != nullptr && node->isVisible();
}

// The participant as the server describes it, and the kind icon its panel shows.
struct KindCase {
    const char* participant;
    bool cpu;
    bool team;
    bool player;
};

TEST_F(BattleFellowLayerTest, TheKindIconByParticipant) {
    // The first two share id 21: the CPU flag wins over team membership. The last has id 0, an
    // empty seat, for which no icon may show.
    const std::vector<KindCase> cases = {
        {R"({"id": 21, "is_cpu": true, "name": "bot", "lv": 9, "hp": 50, "hp_max": 100})", true, false, false},
        {R"({"id": 21, "name": "mate", "lv": 9, "hp": 50, "hp_max": 100})", false, true, false},
        {R"({"id": 30, "name": "stranger", "lv": 9, "hp": 50, "hp_max": 100})", false, false, true},
        {R"({"id": 0, "name": "", "lv": 0, "hp": 0, "hp_max": 0})", false, false, false},
    };
    // All cases go to the same panel, so each must also clear what the one before left: the empty
    // seat follows a level of 9 and a bar at 50 percent.
    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.participant);
        fellow->setPlayerInfo(units.player(kind.participant));
        testing::runFor(0.6f);
        EXPECT_EQ(shown(fellow->getCpuIcon()), kind.cpu);
        EXPECT_EQ(shown(fellow->getTeamIcon()), kind.team);
        EXPECT_EQ(shown(fellow->getPlayerIcon()), kind.player);
        // No icon means no participant: blank labels and a bar at 0, even though hp_max is 0
        // there. The others have 50 of 100 HP, so 50 percent.
        const bool empty = !kind.cpu && !kind.team && !kind.player;
        EXPECT_EQ(fellow->getNameLabel()->getString().empty(), empty);
        EXPECT_EQ(fellow->getLvLabel()->getString(), empty ? "" : "9");
        EXPECT_FLOAT_EQ(fellow->getHpBar()->getPercentage(), empty ? 0.0f : 50.0f);
    }
}

TEST_F(BattleFellowLayerTest, TheDealFadesTheHandInIconByIconAndTheChoosingFollows) {
    BattlePlayer* partner = partnerWithHand();
    fellow->startDistributeAnimation(partner->getHand(), partner);
    EXPECT_EQ(fellow->getLastTimeline(), "distribute2");
    EXPECT_FALSE(shown(fellow->getRoulette()));
    // Frames of 1/60 s from the fades' time 0: slot 2 waits 0.22 s, reaches 10 at 0.36 s and
    // 255 at 0.65 s.
    testing::step();
    testing::runFrames(13);  // 0.217 s
    EXPECT_EQ(icon(2)->getOpacity(), 0);
    EXPECT_GT(icon(0)->getOpacity(), 0);
    // 13 and 8 frames make 21, or 0.35 s, just short of the point where the opacity reaches 10, so
    // a value from 5 to 10 fits the slow first part of the fade.
    testing::runFrames(8);  // 0.35 s
    EXPECT_GE(icon(2)->getOpacity(), 5);
    EXPECT_LE(icon(2)->getOpacity(), 10);
    testing::runFrames(17);  // 0.633 s
    EXPECT_LT(icon(2)->getOpacity(), 255);
    testing::step();  // 0.65 s
    EXPECT_EQ(icon(2)->getOpacity(), 255);
    EXPECT_FALSE(shown(fellow->getChoosingAnimation()));
    testing::runFor(1.85f);
    EXPECT_TRUE(shown(fellow->getChoosingAnimation()));
    EXPECT_EQ(icon(1)->getKiv(), partner->getKivFromHand(1));
}

TEST_F(BattleFellowLayerTest, DarkeningCleansTheHandOfALivingPartnerOnly) {
    BattlePlayer* partner = partnerWithHand();
    fellow->startDistributeAnimation(partner->getHand(), partner);
    // While the panel is dying, darkening colours the background but leaves the hand visible.
    fellow->dying();
    fellow->darken(true);
    EXPECT_TRUE(shown(icon(0)));
    EXPECT_EQ(fellow->getBackground()->getColor(), BattleFellowLayer::kDarkened);

    fellow->darken(false);
    EXPECT_EQ(fellow->getBackground()->getColor(), engine::Color3B::WHITE);
    // Leaves the dying timeline, after which the same darkening hides the icons and the roulette.
    fellow->runCCBAnimation("distributed");
    fellow->darken(true);
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(shown(icon(slot))) << slot;
    EXPECT_FALSE(shown(fellow->getRoulette()));

    fellow->setPlayerInfo(units.player(R"({"id": 30, "name": "p", "lv": 1, "hp": 0, "hp_max": 9, "vital": "dying"})"));
    EXPECT_EQ(fellow->getLastTimeline(), "died");
}

TEST_F(BattleFellowLayerTest, CombinationMarksFollowTheSkillIdAndOnlyTheChosenIconOnceDecided) {
    BattlePlayer* partner = partnerWithHand();
    fellow->setHand(partner->getHand());
    partner->setEnableCombiSkillForHand(0, true);  // Blaze, Twin Flame
    partner->setEnableCombiSkillForHand(2, true);  // Ripple, Green Tide
    BattleKiv* ember = units.make(1);               // Twin Flame
    BattleKiv* sprout = units.make(4);              // Green Tide

    // The result tells whether an icon got its mark: slot 0 shares Twin Flame with Ember and is
    // enabled.
    EXPECT_TRUE(fellow->updateCombinationMark(ember, true));
    EXPECT_TRUE(shown(icon(0)->getCombinationMark()));
    EXPECT_FALSE(shown(icon(1)->getCombinationMark()));  // Twin Flame too, but not combinable
    EXPECT_FALSE(shown(icon(2)->getCombinationMark()));
    EXPECT_FALSE(fellow->updateCombinationMark(ember, false));
    EXPECT_FALSE(shown(icon(0)->getCombinationMark()));

    // Sharing the skill is not enough: with slot 2 disabled, Sprout finds no partner for Green
    // Tide.
    partner->setEnableCombiSkillForHand(2, false);
    EXPECT_FALSE(fellow->updateCombinationMark(sprout, true));
    partner->setEnableCombiSkillForHand(2, true);

    // Once slot 2 is decided, the other icons drop out: Ember no longer marks slot 0 although that
    // is still enabled, while Sprout marks slot 2.
    fellow->selectHand(2, false);
    fellow->playDecideAnimation();
    EXPECT_TRUE(fellow->isDecided());
    EXPECT_FALSE(fellow->updateCombinationMark(ember, true));
    EXPECT_FALSE(shown(icon(0)->getCombinationMark()));
    EXPECT_TRUE(fellow->updateCombinationMark(sprout, true));
    EXPECT_TRUE(shown(icon(2)->getCombinationMark()));
    EXPECT_FALSE(fellow->updateCombinationMark(nullptr, false));
}

TEST_F(BattleFellowLayerTest, ARollAlwaysLandsAndTheChoiceShowsItsFrame) {
    BattlePlayer* partner = partnerWithHand();
    fellow->startDistributeAnimation(partner->getHand(), partner);
    fellow->selectHand(1, true);
    EXPECT_TRUE(shown(icon(1)->getSelectedSprite()));
    EXPECT_TRUE(shown(icon(1)->getAllSetParticles()));
    EXPECT_TRUE(shown(icon(0)->getShadeSprite()));
    fellow->roll(1, 22, 10, 1.5f);
    EXPECT_TRUE(shown(fellow->getRoulette()));
    EXPECT_FALSE(shown(icon(1)->getSelectedSprite()));
    EXPECT_TRUE(shown(icon(1)->getAllSetParticles()));
    // Just past the 1.5 s given to the roll, so the landing sound and flash have come.
    testing::runFor(1.55f);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_dicide.mp3"), 1u);
    EXPECT_TRUE(shown(fellow->getRoulette()->getFlash()));
    fellow->clean();
    for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(shown(icon(slot))) << slot;
    EXPECT_FALSE(shown(fellow->getRoulette()));
    // The next turn's deal brings the hand back.
    fellow->startDistributeAnimation(partner->getHand(), partner);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(shown(icon(slot))) << slot;
}

TEST_F(BattleFellowLayerTest, TheDeckRowShowsSixFacesAtMostBetweenTurns) {
    std::vector<BattleKiv*> deck;
    // Seven units cycling through kinds 1, 2, 3, 4, 1, 2, 3; the seventh gets no face.
    for (int unit = 0; unit < 7; ++unit) deck.push_back(units.make(1 + unit % 4));
    fellow->showDeckIcons(deck);
    engine::Node* row = fellow->getDeckRow();
    ASSERT_EQ(row->getChildrenCount(), 6u);
    EXPECT_FLOAT_EQ(row->getChildren()[5]->getPositionX(), 300);
    EXPECT_FLOAT_EQ(row->getChildren()[5]->getScale(), 0.6f);
    EXPECT_EQ(row->getOpacity(), 0);
    testing::runFor(0.65f);
    EXPECT_EQ(row->getOpacity(), 255);
    fellow->hideDeckIcons();
    testing::runFor(0.25f);
    EXPECT_EQ(row->getOpacity(), 0);
    fellow->showDeckIcons({});
    EXPECT_EQ(row->getChildrenCount(), 0u);
}

}  // namespace
