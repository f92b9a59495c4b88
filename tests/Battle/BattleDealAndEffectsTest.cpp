/*
 * Checks the short animated effects of a battle on their packaged layouts: the deal of deck units
 * to the hand, cooldown badges, damage and heal numbers, panel effects and skill cut-ins. Each
 * test shows a layout, starts an effect and reads positions, visibility and text at chosen moments
 * of simulated time. Several effects remove or hide themselves at the end, so the tests also run
 * past that moment to see that nothing is left. For the deal, the deck is set and the appearance
 * started before the distribution, and a delegate is told when the lights reach the hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleKivDistributeNode.h"
#include "Classes/Battle/BattleKivDistributeNodeDelegate.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/Battle/BattleSkillBadge.h"
#include "Classes/Battle/BattleSkillCutinController.h"
#include "Classes/Battle/BattleSquareIcon.h"
#include "Classes/Battle/CountableLabelBMFont.h"
#include "Classes/Battle/OneShotAnimation.h"
#include "engine/core/Layer.h"
#include "engine/testing/Finders.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "tests/Battle/BattlePanelFixture.h"

namespace {

namespace testing = engine::testing;

// Counts the moments the deal's lights reach the hand.
class ShineCounter : public BattleKivDistributeNodeDelegate {
public:
    void onShineMax() override { ++count; }
    int count = 0;
};

class BattleDealAndEffectsTest : public kivtest::BattlePanelFixture {
protected:
    // Fills six slots from four different units, which gives 1, 2, 3, 4, 1, 2.
    BattlePlayer* sixUnitPlayer() {
        std::vector<std::string> deck;
        for (int slot = 0; slot < 6; ++slot) deck.push_back(kivtest::deckUnit(1 + slot % 4));
        return units.player(kivtest::seated(30, deck));
    }
};

// A missing node counts as not shown, so a check fails or passes without reading through null.
bool shown(const engine::Node* node) { return node != nullptr && node->isVisible(); }

TEST_F(BattleDealAndEffectsTest, ADealOfSlots035GreysTheOthersAndFliesToTheHandSlots) {
    auto* deal = show<BattleKivDistributeNode>("Battle/BattleKivDistributeNode");
    ShineCounter counter;
    deal->setDelegate(&counter);
    BattlePlayer* player = sixUnitPlayer();
    deal->setBattleDeck(player->getDeck());
    deal->startAppearAnimation();
    testing::runFor(0.35f);
    player->setHand(0, 3, 5);
    deal->startDistributeAnimation(player->getHand(), player);

    // For each deck slot, the hand place it goes to, or 3 when it is not dealt. The hand of 0, 3
    // and 5 sends slot 0 to place 0, slot 3 to place 1 and slot 5 to place 2. The list of sources
    // below is the same mapping read the other way.
    const std::vector<int> dealt = {0, 3, 3, 1, 3, 2};
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(deal->getDealState(slot), dealt[static_cast<std::size_t>(slot)]) << slot;
    const std::vector<int> sources = {0, 3, 5};
    for (int hand = 0; hand < 3; ++hand) {
        EXPECT_EQ(deal->getSourceOf(hand), sources[static_cast<std::size_t>(hand)]) << hand;
        const engine::Vec2 left = deal->getIcon(2 * hand)->getPosition();
        const engine::Vec2 right = deal->getIcon(2 * hand + 1)->getPosition();
        // Each hand place lies midway between two neighbouring deck icons: place 1, for example,
        // between icons 2 and 3.
        EXPECT_FLOAT_EQ(deal->getLandingPoint(hand).x, (left.x + right.x) / 2) << hand;
        EXPECT_EQ(deal->getShine(hand)->getPosition(), deal->getIcon(sources[static_cast<std::size_t>(hand)])->getPosition());
        EXPECT_TRUE(shown(deal->getShine(hand)));
    }

    testing::step();  // the deal's time 0
    // By 0.85 s the slots that were not dealt have turned grey, shrunk to half size and faded out,
    // while the dealt ones are still unchanged.
    testing::runFor(0.85f);
    for (int slot = 0; slot < 6; ++slot) {
        const bool greyed = dealt[static_cast<std::size_t>(slot)] == BattleKivDistributeNode::kNotDealt;
        BattleSquareIcon* icon = deal->getIcon(slot);
        EXPECT_EQ(icon->getColor() == (engine::Color3B{145, 145, 145}), greyed) << slot;
        EXPECT_EQ(icon->getOpacity(), greyed ? 0 : 255) << slot;
        EXPECT_FLOAT_EQ(icon->getScale(), greyed ? 0.5f : 1.0f) << slot;
    }
    EXPECT_FALSE(shown(deal->getSpread(1)));
    testing::runFor(0.1f);  // 0.95 s
    EXPECT_TRUE(shown(deal->getSpread(1)));
    // The spread light appears between 0.85 s and 0.95 s and still stands over its source, slot 3.
    // It moves to the landing point of place 1 after that.
    EXPECT_EQ(deal->getSpread(1)->getPosition(), deal->getIcon(3)->getPosition());

    testing::runFor(0.25f);  // 1.2 s
    EXPECT_EQ(counter.count, 0);
    for (int slot = 0; slot < 6; ++slot) EXPECT_FALSE(shown(deal->getIcon(slot))) << slot;
    testing::step();  // 1.2167 s, past 1.2133
    EXPECT_EQ(counter.count, 1);
    testing::step();  // the lights, started inside the deal's own step, run a frame behind it
    EXPECT_EQ(deal->getSpread(1)->getPosition(), deal->getLandingPoint(1));

    // A second deal without a player runs its whole course and never tells the delegate, so the
    // count stays at 1.
    deal->startDistributeAnimation(player->getHand(), nullptr);
    testing::runFor(2.0f);
    EXPECT_EQ(counter.count, 1);
    // The counter is a local of this test, so the deal must not keep a pointer to it after the
    // end.
    deal->setDelegate(nullptr);
}

TEST_F(BattleDealAndEffectsTest, TheDeckRowCountsItsCooldownsDown) {
    auto* deal = show<BattleKivDistributeNode>("Battle/BattleKivDistributeNode");
    deal->setBattleDeck(sixUnitPlayer()->getDeck());
    // The lists give the old and the new cooldown of each deck slot. Slot 0 goes from 3 to 2 and
    // shows the number, while slot 2 goes from 1 to 0 and shows "OK".
    deal->startSkillCooldownAnimation({3, 2, 1, 0, 4, 2}, {2, 1, 0, 0, 3, 1});
    testing::runFor(0.5f);
    EXPECT_EQ(deal->getIcon(0)->getSkillBadge()->getCooldownLabel()->getString(), "2");
    EXPECT_EQ(deal->getIcon(2)->getSkillBadge()->getCooldownLabel()->getString(), "OK");
}

TEST_F(BattleDealAndEffectsTest, DamageAndCountingNumbers) {
    auto* effects = show<BattlePlayerSideEffectLayer>("Battle/BattlePlayerSideEffectLayer");
    // A negative damage is shown as 0. The last argument is a delay: the label exists from the
    // start but stays hidden until 0.3 s have passed, and by 1.2 s it has been removed.
    effects->playDamage(1, -5, "fonts/numseat_003_recover.fnt", 0.3f);
    auto damages = testing::findAll<engine::Label>(effects);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0]->getString(), "0");
    EXPECT_EQ(damages[0]->getPosition(), BattlePlayerSideEffectLayer::typicalPosition(1));
    EXPECT_FALSE(damages[0]->isVisible());
    testing::runFor(0.35f);
    EXPECT_TRUE(damages[0]->isVisible());
    testing::runFor(0.85f);
    EXPECT_TRUE(testing::findAll<engine::Label>(effects).empty());

    struct Count {
        int amount;
        std::string first;
        std::string last;
    };
    // The numbers count up from 20 below the amount, but not from below zero: 100 starts at +80
    // and 12 starts at +0. The guard of 30 at the end of the test starts at +10 by the same rule.
    for (const Count& count : {Count{12, "+0", "+12"}, Count{100, "+80", "+100"}}) {
        SCOPED_TRACE(count.amount);
        effects->playHeal(count.amount, engine::Vec2(100, 100));
        auto labels = testing::findAll<CountableLabelBMFont>(effects);
        ASSERT_EQ(labels.size(), 1u);
        CountableLabelBMFont* label = labels[0];
        EXPECT_EQ(label->getString(), count.first);
        // The extra reference keeps the label readable after the effect has gone, when its missing
        // parent proves that it was taken off.
        label->retain();
        // At 0.25 s the count is still under way and shows neither its first nor its last number;
        // by 0.55 s it has arrived and is still fully opaque.
        testing::runFor(0.25f);
        EXPECT_NE(label->getString(), count.first);
        EXPECT_NE(label->getString(), count.last);
        testing::runFor(0.3f);
        EXPECT_EQ(label->getString(), count.last);
        EXPECT_EQ(label->getParent()->getOpacity(), 255);
        testing::runFor(1.2f);
        EXPECT_EQ(label->getParent(), nullptr);
        label->release();
    }
    effects->playGuard(30, engine::Vec2(50, 50));
    EXPECT_EQ(testing::findAll<CountableLabelBMFont>(effects).at(0)->getString(), "+10");
}

TEST_F(BattleDealAndEffectsTest, ThePanelEffectsGoToTheirPlacesAndRemoveThemselves) {
    auto* effects = show<BattlePlayerSideEffectLayer>("Battle/BattlePlayerSideEffectLayer");
    effects->playSheild(2);
    effects->playPoisonStart(3);
    effects->playBearEffect(0);
    effects->playBearEffect(4);
    auto played = testing::findAll<kiv::battle::OneShotAnimation>(effects);
    // Four calls leave three animations, because index 4 names no panel and its call adds nothing.
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0]->getPosition(), (engine::Vec2{320, 204}));
    EXPECT_FLOAT_EQ(played[0]->getScale(), 1.0f);
    EXPECT_EQ(played[1]->getPosition(), (engine::Vec2{320, 114}));
    EXPECT_FLOAT_EQ(played[1]->getScale(), 0.8f);
    EXPECT_EQ(played[2]->getPosition(), (engine::Vec2{161, 517}));
    testing::runFor(1.0f);
    EXPECT_TRUE(testing::findAll<kiv::battle::OneShotAnimation>(effects).empty());
}

// The cut-in of two to five units: the strips, their stencils, layouts and places, the frame shown.
struct CutinCase {
    std::vector<int> units;
    std::vector<std::string> stencils;
    std::vector<std::string> layouts;
    std::vector<engine::Vec2> positions;
    // The tag of the one frame that is visible; the other two of 20020, 20030 and 20040 have to be
    // hidden.
    int frameTag;
};

TEST_F(BattleDealAndEffectsTest, CombinationCutinsByNumberOfUnits) {
    auto* layer = show<engine::Layer>("Battle/BattleCutinLayer");
    // Strips exist for two, three and four units, alternating between the Down and Up layouts from
    // left to right. Five units still play the sound and show the frame of four, but get no
    // strips, hence the empty lists in the last case.
    const std::vector<CutinCase> cases = {
        {{1, 2}, {"cutin_splitter_20.png", "cutin_splitter_21.png"}, {"SkillCutinDown", "SkillCutinUp"},
         {{-480, -568}, {-160, -568}}, 20020},
        {{1, 2, 3},
         {"cutin_splitter_30.png", "cutin_splitter_31.png", "cutin_splitter_32.png"},
         {"SkillCutinDown", "SkillCutinUp", "SkillCutinDown"},
         {{-520, -588}, {-320, -568}, {-120, -588}},
         20030},
        {{1, 2, 3, 4},
         {"cutin_splitter_40.png", "cutin_splitter_41.png", "cutin_splitter_42.png", "cutin_splitter_43.png"},
         {"SkillCutinDown", "SkillCutinUp", "SkillCutinDown", "SkillCutinUp"},
         {{-560, -568}, {-400, -568}, {-240, -568}, {-90, -568}},
         20040},
        {{1, 2, 3, 4, 1}, {}, {}, {}, 20040},
    };
    // The audio is not cleared between the cases, so each round expects one sound more than the
    // round before.
    int played = 0;
    for (const CutinCase& cutin : cases) {
        SCOPED_TRACE(cutin.units.size());
        BattleSkillCutinController::play(layer, cutin.units, 300);
        EXPECT_EQ(kivtest::soundsPlayed("se/se_union_insert.mp3"), static_cast<std::size_t>(++played));
        EXPECT_TRUE(layer->isVisible());
        engine::Node* container = layer->getChildByTag(BattleSkillCutinController::kContainerTag);
        // A single child in every round shows that the strips of the previous cut-in were removed
        // before the new ones were added.
        ASSERT_EQ(container->getChildrenCount(), 1u);
        engine::Node* strips = container->getChildren()[0];
        EXPECT_EQ(strips->getPosition(), (engine::Vec2{320, 568}));
        ASSERT_EQ(strips->getChildrenCount(), cutin.stencils.size());
        for (std::size_t unit = 0; unit < cutin.stencils.size(); ++unit) {
            auto* clipping = dynamic_cast<engine::ClippingNode*>(strips->getChildren()[unit]);
            ASSERT_NE(clipping, nullptr);
            auto* stencil = dynamic_cast<engine::Sprite*>(clipping->getStencil());
            engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(cutin.stencils[unit]);
            ASSERT_NE(frame, nullptr);
            // The stencil is recognised by where its picture lies in the texture, which is
            // compared with the place of the named frame.
            EXPECT_EQ(stencil->getTextureRect().origin, frame->getRect().origin) << unit;
            ASSERT_EQ(clipping->getChildrenCount(), 1u);
            engine::Node* strip = clipping->getChildren()[0];
            EXPECT_EQ(strip->getLayoutName(), cutin.layouts[unit]);
            EXPECT_EQ(strip->getPosition(), cutin.positions[unit]);
            EXPECT_EQ(strip->getLocalZOrder(), 1);
            auto* glow = dynamic_cast<engine::Sprite*>(strip->getChildByTag(10010)->getChildByTag(10030));
            EXPECT_EQ(glow->getBlendFunc(), (engine::BlendFunc{1, 1}));
        }
        for (int tag : {20020, 20030, 20040}) EXPECT_EQ(layer->getChildByTag(tag)->isVisible(), tag == cutin.frameTag) << tag;
        // The cut-in hides its layer when it ends, so the next play has to make it visible again,
        // as the check at the start of each round demands.
        testing::runFor(1.05f);
        EXPECT_FALSE(layer->isVisible());
    }

    // A single unit takes another path: its own sound and one layout in place of the clipped
    // strips. The last case above left frame 20040 showing, so this play also has to hide it.
    BattleSkillCutinController::play(layer, 1, 100);
    EXPECT_EQ(kivtest::soundsPlayed("se/se_skill_insert.mp3"), 1u);
    engine::Node* container = layer->getChildByTag(BattleSkillCutinController::kContainerTag);
    ASSERT_EQ(container->getChildrenCount(), 1u);
    EXPECT_EQ(container->getChildren()[0]->getLayoutName(), "SkillCutinSingle");
    for (int tag : {20020, 20030, 20040}) EXPECT_FALSE(layer->getChildByTag(tag)->isVisible()) << tag;
}

}  // namespace
