/*
 * Checks the roulette row of the unit detail screen and the explanation overlay, both read from
 * their layouts into the fixture's scene. The row takes an action and turns its rank into a
 * background, its icon number into a sprite frame and its texts into labels. Small image files
 * written by the tests give the pictures known sizes, so the size of a sprite tells which picture
 * it shows. The overlay is tested for keeping touches from what lies beneath it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/Action.h"
#include "Classes/KivScene.h"
#include "Classes/UnitMenu/MonsterExplainLayer.h"
#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "tests/UnitMenu/UnitMenuFixture.h"

namespace {

namespace testing = engine::testing;

class MonsterInfoRouletteCellTest : public unittest::UnitMenuFixture {
protected:
    // Returns null if the layout does not load or has another root class; otherwise the cell is
    // already in the scene.
    MonsterInfoRouletteCell* readCell() {
        auto* cell = dynamic_cast<MonsterInfoRouletteCell*>(kiv::createNodeFromCCB("MonsterCCB/MonsterInfoRouletteCell"));
        if (cell != nullptr) scene->addChild(cell);
        return cell;
    }
};

// The ranks lie on both sides of each limit: up to 4 gives background 0, 5 to 9 gives background
// 1, and 10 gives background 2. Both image sets use the same limits.
TEST_F(MonsterInfoRouletteCellTest, TheRankPicksTheBackgroundOfEitherImageSet) {
    struct Case {
        int rank;
        bool battleImages;
        const char* image;
    };
    const std::vector<Case> cases = {
        {4, false, "MonsterCCB/images/roulette_bg0.png"},
        {5, false, "MonsterCCB/images/roulette_bg1.png"},
        {9, false, "MonsterCCB/images/roulette_bg1.png"},
        {10, false, "MonsterCCB/images/roulette_bg2.png"},
        {4, true, "Battle/images/monster_info_roulette_bg0.png"},
        {5, true, "Battle/images/monster_info_roulette_bg1.png"},
        {9, true, "Battle/images/monster_info_roulette_bg1.png"},
        {10, true, "Battle/images/monster_info_roulette_bg2.png"},
    };
    // Each background its own width, so the cell shows which one it took.
    std::map<std::string, float> widths;
    for (const Case& c : cases) {
        // Ranks 5 and 9 share an image, which keeps the width it got first.
        if (widths.count(c.image) != 0) continue;
        // The size is read before the new entry is added, so the six images get the widths 500,
        // 510 and so on up to 550.
        widths[c.image] = 500 + 10 * static_cast<float>(widths.size());
        kivtest::writeFile(harness.resourcePath(), std::string("ccb/") + c.image,
                           kivtest::pngHeader(static_cast<std::uint32_t>(widths[c.image]), 80));
    }
    // Read after the images are written, so that the layout already finds them.
    MonsterInfoRouletteCell* cell = readCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    auto* background = dynamic_cast<engine::Sprite*>(testing::findByMember(cell, "bgImage"));
    ASSERT_NE(background, nullptr);
    for (const Case& c : cases) {
        kiv::Action action;
        action.name = "slash";
        action.rank = c.rank;
        // One cell serves all cases, so each call has to replace the background left by the call
        // before.
        cell->setAction(action, c.battleImages);
        EXPECT_STREQ(MonsterInfoRouletteCell::backgroundImageName(c.rank, c.battleImages), c.image) << c.rank;
        EXPECT_FLOAT_EQ(background->getContentSize().width, widths[c.image]) << c.rank << " " << c.battleImages;
    }
}

TEST_F(MonsterInfoRouletteCellTest, AnIconWithoutFrameIsHiddenAndShownAgainWithOne) {
    MonsterInfoRouletteCell* cell = readCell();
    ASSERT_NE(cell, nullptr);
    auto* icon = dynamic_cast<engine::Sprite*>(testing::findByMember(cell, "icon"));
    ASSERT_NE(icon, nullptr);
    kivtest::writeFile(harness.resourcePath(), "images/icon11.png", kivtest::pngHeader(40, 40));
    // The name under which the frame is registered is the one the cell looks for with icon number
    // 11. Number 99 has no such frame.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("images/icon11.png", engine::Rect(0, 0, 40, 40)), "action_icon_11.png");

    kiv::Action unknown;
    unknown.name = "rest";
    unknown.description = "Rests a turn.";
    unknown.icon = 99;
    // A missing frame hides only the icon; the name and the description are still filled in.
    cell->setAction(unknown, false);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(cell, "skillName"))->getString(), "rest");
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(cell, "skillDescription"))->getString(),
              "Rests a turn.");

    // Differs from the first action in the icon alone, so its reappearance comes from the frame.
    // It also asks for the battle images, which do not affect the icon.
    kiv::Action known = unknown;
    known.icon = 11;
    cell->setAction(known, true);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->getContentSize(), engine::Size(40, 40));
    // Fading the row fades its children.
    EXPECT_TRUE(cell->isCascadeOpacityEnabled());
}

TEST_F(MonsterInfoRouletteCellTest, TheExplanationTakesEveryTouchAndOnlyOkCallsBack) {
    int pressedBeneath = 0;
    engine::ControlButton* beneath = engine::ControlButton::create("under", "Arial", 20);
    // At 640 by 1136 and centred on (320, 568), the button reaches from (0, 0) to (640, 1136), so
    // both points tapped below lie over it.
    beneath->setPreferredSize(engine::Size(640, 1136));
    beneath->setPosition(320, 568);
    beneath->addTargetWithActionForControlEvents(this, [&](engine::Ref*, engine::Control::EventType) { ++pressedBeneath; },
                                                 engine::Control::EventType::TOUCH_UP_INSIDE);
    scene->addChild(beneath);
    auto* overlay = dynamic_cast<MonsterExplainLayer*>(kiv::createNodeFromCCB("MonsterCCB/MonsterExplainLayer"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(assertionLines(), 0u);
    // The higher z order puts the overlay above the button, which would otherwise compete for the
    // same touches.
    scene->addChild(overlay, 1);
    testing::step();
    auto* ok = testing::findByMember(overlay, "okButton");
    ASSERT_NE(ok, nullptr);

    testing::tap(engine::Vec2(30, 30));  // outside the button, over the one beneath
    testing::step();
    testing::tap(ok);  // no callback yet: nothing
    testing::step();
    EXPECT_EQ(pressedBeneath, 0);

    int completions = 0;
    // The callback receives the button itself as sender, not the overlay. It captures locals of
    // this test by reference, so it may only run while the test does.
    overlay->setCompletion([&](engine::Ref* sender, engine::Control::EventType event) {
        ++completions;
        EXPECT_EQ(sender, ok);
        EXPECT_EQ(event, engine::Control::EventType::TOUCH_UP_INSIDE);
    });
    testing::tap(ok);
    testing::step();
    EXPECT_EQ(completions, 1);
    // Still zero after the confirmed tap: OK does not let the touch through to the button beneath
    // either.
    EXPECT_EQ(pressedBeneath, 0);
}

}  // namespace
