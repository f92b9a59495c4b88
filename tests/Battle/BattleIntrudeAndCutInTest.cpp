/*
 * Follows two effects along their timelines: the banners that announce an intruding player, and
 * the cut-in that presents the players' leader skills. Each test starts the effect, checks the
 * layout before any time has passed, then steps the clock to chosen moments and checks position,
 * visibility or opacity. The steps add up, so changing one shifts every later check in that test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleIntrudeEffectLayer.h"
#include "Classes/Battle/BattleLeaderSkillCutInCell.h"
#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/Battle/BattlePanelFixture.h"
#include "tests/PlayedSounds.h"

namespace {

namespace testing = engine::testing;
using Player = BattleLeaderSkillCutInLayer::PlayerForLeaderSkillCutIn;

class BattleIntrudeAndCutInTest : public kivtest::BattlePanelFixture {
protected:
    // gtest builds a new fixture for each test, so the sound file is in place before any test body
    // calls playCutIn.
    BattleIntrudeAndCutInTest() { kivtest::writeFile(harness.resourcePath(), "se/leader_skill_cutin_moc.mp3", "sound"); }

    // Finds a banner by its place among the children, which is the order of the playIntrudeEffect
    // calls. Indexes hold only while no banner has been removed.
    static engine::Sprite* bannerAt(BattleIntrudeEffectLayer* layer, std::size_t i) {
        return dynamic_cast<engine::Sprite*>(layer->getChildren().at(i));
    }
    static engine::Label* textOf(engine::Sprite* banner) { return testing::findAll<engine::Label>(banner).at(0); }
    // Builds the layer from a small inline layout whose size, 640 by 1136, the position checks
    // below rely on. It uses EXPECT_ because ASSERT_ cannot be used in a function that returns a
    // value; on failure the caller gets null.
    BattleLeaderSkillCutInLayer* cutInLayer() {
        engine::LayoutReader reader(engine::LoaderLibrary::getShared());
        auto* layer = dynamic_cast<BattleLeaderSkillCutInLayer*>(reader.readData(R"({ "format": 1, "root": { "class": "BattleLeaderSkillCutInLayer", "properties": { "size": [640, 1136] } } })"));
        EXPECT_NE(layer, nullptr);
        if (layer != nullptr) runningScene()->addChild(layer);
        return layer;
    }
};

TEST_F(BattleIntrudeAndCutInTest, BannersByServerIndexColourAndPositionSlideThroughAndGo) {
    BattleIntrudeEffectLayer* layer = BattleIntrudeEffectLayer::create();
    runningScene()->addChild(layer);
    layer->playIntrudeEffect(0, 0, "Aki");
    layer->playIntrudeEffect(1, 1, "Ben");
    layer->playIntrudeEffect(3, 5, "Cho");  // positions above 1 are the third row
    ASSERT_EQ(layer->getChildrenCount(), 3u);
    const std::vector<engine::Color3B> colours = {{70, 255, 70}, {70, 255, 70}, {0, 255, 255}};
    const std::vector<float> rows = {150, 100, 50};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Sprite* banner = bannerAt(layer, i);
        // Before the first time step the banners wait hidden at x 640, with the anchor on their
        // left edge, and slide to x 0 from there.
        EXPECT_FALSE(banner->isVisible()) << i;
        EXPECT_EQ(banner->getPosition(), engine::Vec2(640, rows[i])) << i;
        EXPECT_EQ(banner->getAnchorPoint(), engine::Vec2(0, 0.5f)) << i;
        EXPECT_EQ(textOf(banner)->getColor(), colours[i]) << i;
        EXPECT_TRUE(textOf(banner)->isShadowEnabled());
        EXPECT_EQ(textOf(banner)->getShadowOffset(), engine::Size(4, -4));
    }
    EXPECT_EQ(textOf(bannerAt(layer, 0))->getString(), "Akiさんが乱入しました");
    // Asked of colorOf directly, as no banner above uses 2.
    EXPECT_EQ(BattleIntrudeEffectLayer::colorOf(2), (engine::Color3B{255, 231, 15}));

    testing::runFor(0.1f);
    EXPECT_TRUE(bannerAt(layer, 0)->isVisible());
    EXPECT_FALSE(bannerAt(layer, 2)->isVisible());
    testing::runFor(0.15f);  // the third starts 0.21 s after the first
    EXPECT_TRUE(bannerAt(layer, 2)->isVisible());
    // The clock is now at 0.55 s, when the first banner has reached x 0; the next step takes it to
    // 1.75 s.
    testing::runFor(0.3f);
    EXPECT_EQ(bannerAt(layer, 0)->getPosition(), engine::Vec2(0, 150));
    testing::runFor(1.2f);  // every banner is gone by 1.56 s
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(BattleIntrudeAndCutInTest, TheCutInCentresItsStripsAndPicksBackgroundsByOrder) {
    BattleLeaderSkillCutInLayer* layer = cutInLayer();
    ASSERT_NE(layer->getShadow(), nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(layer->getStrip(i), nullptr);
        EXPECT_EQ(layer->getStrip(i)->getOpacity(), 0);
    }
    // Half the layer's width of 640.
    EXPECT_FLOAT_EQ(layer->getTitleAnimation()->getPositionX(), 320);

    // Two players: the block is centred with count 2, the title half its height below the top.
    layer->playCutIn({{"Ben", 1, 1}, {"Cho", 3, 3}}, 2);
    const float stripHeight = 110;
    // (1136 + 560 + 46 + 220) / 2 = 981, which puts the title at 958 and the two strips at 856 and
    // 746. A further player would raise the top by half a strip, 55.
    const float top = (1136 + 560 + 46 + 2 * stripHeight) / 2;
    EXPECT_FLOAT_EQ(layer->getBaseTop(), top);
    EXPECT_FLOAT_EQ(layer->getTitleAnimation()->getPositionY(), top - 23);
    EXPECT_EQ(layer->getTitleAnimation()->getCurrentSectionName(), "motion_start");
    EXPECT_EQ(kivtest::soundsPlayed("se/leader_skill_cutin_moc.mp3"), 1u);
    EXPECT_EQ(layer->getStrip(0)->getPosition(), engine::Vec2(640, top - 125));
    EXPECT_EQ(layer->getStrip(1)->getPosition(), engine::Vec2(640, top - 125 - stripHeight));
    EXPECT_EQ(layer->getStrip(0)->getPlayerNameLabel()->getString(), "Ben");
    // The third value of an entry selects the leader skill: Ben's 1 has a name and a description,
    // while Cho's 3 gives the no-skill text and an empty description.
    EXPECT_EQ(layer->getStrip(0)->getLeaderSkillName()->getString(), "Fire banner");
    EXPECT_EQ(layer->getStrip(0)->getLeaderSkillDescription()->getString(), "Fire units attack +20%.");
    EXPECT_EQ(layer->getStrip(1)->getLeaderSkillName()->getString(), "リーダースキル無し");
    EXPECT_EQ(layer->getStrip(1)->getLeaderSkillDescription()->getString(), "");

    // At 0.35 s the strips have slid in and are opaque; at 2.65 s in total they have left to the
    // left and faded, and the shadow with them.
    testing::runFor(0.35f);
    EXPECT_EQ(layer->getStrip(0)->getPosition(), engine::Vec2(0, top - 125));
    EXPECT_EQ(layer->getStrip(0)->getOpacity(), 255);
    EXPECT_EQ(layer->getStrip(0)->getLeaderSkillName()->getOpacity(), 255);
    EXPECT_EQ(layer->getShadow()->getOpacity(), 128);
    testing::runFor(2.3f);
    EXPECT_EQ(layer->getStrip(0)->getOpacity(), 0);
    EXPECT_LT(layer->getStrip(0)->getPositionX(), -600);
    EXPECT_EQ(layer->getShadow()->getOpacity(), 0);

    // With myPosition 2, server indexes 0, 1 and 3 take the backgrounds 1, 2 and 3.
    layer->playCutIn({{"A", 0, 1}, {"B", 1, 2}, {"C", 3, 3}}, 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer->getStrip(i)->getBackgroundNumber(), i + 1) << i;
    layer->playCutIn({}, 0);
    // Two, one for each call with players: the empty list plays no sound.
    EXPECT_EQ(kivtest::soundsPlayed("se/leader_skill_cutin_moc.mp3"), 2u);
}

}  // namespace
