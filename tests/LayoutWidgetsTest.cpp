/*
 * Checks four small widgets, the badge, the star row, the stage name plate and the guide arrow,
 * after they are read from layouts. The tests get a widget from the shared fixture, look up its
 * parts by member name, call its setters and then compare visibility, text, position or opacity.
 * Several tests run many cases on one widget, so leftovers from an earlier case would show up. The
 * arrow tests also advance frames to see where its timeline stands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BadgeNode.h"
#include "Classes/GuideArrowNode.h"
#include "Classes/StageNameSprite.h"
#include "Classes/StarNode.h"
#include "engine/layout/AnimationManager.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "tests/WidgetFixture.h"

namespace {

namespace testing = engine::testing;
using LayoutWidgetsTest = kivtest::WidgetFixture;

// Finds a part by its layout member name. A node of another type comes back as null, just like a
// name that finds nothing, so callers assert the result before using it.
template <class T>
T* member(engine::Node* root, const std::string& name) {
    return dynamic_cast<T*>(testing::findByMember(root, name));
}

// The expected rules: 0 and below hide the badge, 1 to 99 use the small backdrop, 100 and up use
// the large one, and the text stops at 999. So 99 shows "99" on badgeS, while 1000 shows "999" on
// badgeL.
TEST_F(LayoutWidgetsTest, BadgeShowsItsNumberOnTheBackdropForItsSize) {
    struct Case {
        int number;
        bool shown;
        bool small;
        bool large;
        std::string text;  // checked when shown
    };
    // Run in order on one badge, so each case also starts from the previous one's state.
    const std::vector<Case> cases = {
        {100, true, false, true, "100"}, {0, false, false, false, ""},  {1, true, true, false, "1"},
        {99, true, true, false, "99"},   {-3, false, false, false, ""}, {999, true, false, true, "999"},
        {1000, true, false, true, "999"}, {5000, true, false, true, "999"},
    };
    auto* badge = show<BadgeNode>("BadgeNode");
    ASSERT_NE(badge, nullptr);
    auto* small = member<engine::Sprite>(badge, "badgeS");
    auto* large = member<engine::Sprite>(badge, "badgeL");
    auto* label = member<engine::Label>(badge, "numberLabel");
    ASSERT_TRUE(small && large && label);

    for (const Case& c : cases) {
        badge->setBadgeNumber(c.number);
        EXPECT_EQ(badge->isVisible(), c.shown) << c.number;
        EXPECT_EQ(label->isVisible(), c.shown) << c.number;
        EXPECT_EQ(small->isVisible(), c.small) << c.number;
        EXPECT_EQ(large->isVisible(), c.large) << c.number;
        // A hidden badge is expected to report the small sprite, since the large flag is false in
        // those rows.
        EXPECT_EQ(badge->getBadgeSprite(), c.large ? large : small) << c.number;
        if (c.shown) {
            EXPECT_EQ(label->getString(), c.text) << c.number;
        }
    }

    badge->setOpacity(120);
    // The casts give the braced list a single element type. With mixed pointer types the compiler
    // could not deduce one for the loop.
    for (engine::Node* node : {static_cast<engine::Node*>(badge), static_cast<engine::Node*>(small),
                               static_cast<engine::Node*>(large), static_cast<engine::Node*>(label)}) {
        EXPECT_EQ(node->getOpacity(), 120);
    }
}

TEST_F(LayoutWidgetsTest, AMissingMemberIsAssertedInTheLogAndTheRestStillWorks) {
    // The layout leaves out numberLabel on purpose but keeps both backdrops, so loading has
    // exactly one member to complain about.
    auto* badge = dynamic_cast<BadgeNode*>(readText(R"({ "format": 1, "root": { "class": "BadgeNode", "children": [
        { "class": "Sprite", "member": { "name": "badgeS", "target": "root" } },
        { "class": "Sprite", "member": { "name": "badgeL", "target": "root" } } ] } })"));
    ASSERT_NE(badge, nullptr);

    const auto errors = testing::logs().lines("", 6);
    // Fatal on purpose, because the next lines index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("\"numberLabel\""), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("BadgeNode::onNodeLoaded"), std::string::npos) << errors[0].text;

    // 150 is in the large range, so badgeL must appear even though there is no label to write the
    // number to.
    badge->setBadgeNumber(150);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(member<engine::Sprite>(badge, "badgeL")->isVisible());
}

TEST_F(LayoutWidgetsTest, StarsAreClampedToOneToSeven) {
    auto* stars = show<StarNode>("StarNode");
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->isCascadeOpacityEnabled());
    // The same log query finds one line when a badge member is absent, so an empty result here
    // means the star layout raised no such complaint.
    EXPECT_TRUE(testing::logs().lines("", 6).empty());

    struct Case {
        int asked;
        int shown;
    };
    // Values outside 1 to 7 go to the nearer end: -2 gives 1 and 9 gives 7. The closing 3 comes
    // after a full row and proves that stars are switched off again, not just on.
    for (const Case& c : std::vector<Case>{{0, 1}, {-2, 1}, {1, 1}, {4, 4}, {7, 7}, {9, 7}, {3, 3}}) {
        stars->setMax(c.asked);
        stars->setCurrent(c.asked);
        for (int i = 1; i <= StarNode::kMaxStars; ++i) {
            const std::string index = std::to_string(i);
            // One base is visible at a time, the one whose index equals the count, while the stars
            // fill up from the left. For 4 that means base4 alone, with star1 to star4 on and
            // star5 to star7 off.
            EXPECT_EQ(member<engine::Sprite>(stars, "base" + index)->isVisible(), i == c.shown) << c.asked << " base" << i;
            EXPECT_EQ(member<engine::Sprite>(stars, "star" + index)->isVisible(), i <= c.shown) << c.asked << " star" << i;
        }
    }
}

TEST_F(LayoutWidgetsTest, StageNamePlatePutsTheHardModeIconRightOfTheAreaName) {
    auto* plate = show<StageNameSprite>("StageNameSprite");
    ASSERT_NE(plate, nullptr);
    auto* area = member<engine::Label>(plate, "areaNameLabel");
    auto* stage = member<engine::Label>(plate, "stageNameLabel");
    auto* icon = member<engine::Sprite>(plate, "hardModeIcon");
    ASSERT_TRUE(area && stage && icon);

    struct Case {
        std::string area;
        bool hard;
        // The sum is label centre, half the label width, then a gap of 20. Three characters are 60
        // points wide, so the icon sits at 160 + 30 + 20 = 210. Width goes by character, not by
        // UTF-8 byte.
        float iconX;  // area label at x 160, 20 points per character of its font size
    };
    // The last row hides the icon but still expects it to be moved, to 190, so the position is
    // updated whether or not hard mode is on.
    for (const Case& c : std::vector<Case>{{"炎の谷", true, 160 + 30 + 20}, {"氷の塔の奥", true, 160 + 50 + 20},
                                            {"森", false, 160 + 10 + 20}}) {
        plate->setStage("ステージ1-" + c.area, c.area, c.hard);
        EXPECT_EQ(stage->getString(), "ステージ1-" + c.area);
        EXPECT_EQ(area->getString(), c.area);
        EXPECT_EQ(icon->isVisible(), c.hard) << c.area;
        EXPECT_FLOAT_EQ(icon->getPositionX(), c.iconX) << c.area;
        EXPECT_FLOAT_EQ(icon->getPositionY(), 60) << c.area;
    }
}

// Loads the arrow and keeps its single child, whose height shows the animation, along with the
// animation manager stored as its user object. A fatal failure in SetUp() makes the test body be
// skipped, so the bodies use these pointers without checking them.
class GuideArrowTest : public kivtest::WidgetFixture {
protected:
    void SetUp() override {
        arrow = show<GuideArrowNode>("GuideArrowNode");
        ASSERT_NE(arrow, nullptr);
        ASSERT_EQ(arrow->getChildren().size(), 1u);
        image = arrow->getChildren()[0];
        timelines = dynamic_cast<engine::AnimationManager*>(arrow->getUserObject());
        ASSERT_NE(timelines, nullptr);
    }

    GuideArrowNode* arrow = nullptr;
    engine::Node* image = nullptr;
    engine::AnimationManager* timelines = nullptr;
};

TEST_F(GuideArrowTest, DownRunsTheBobOnceAndKeepsItRunning) {
    arrow->runGuide(GuideArrowNode::GuideDirection::Down);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(timelines->getRunningSequenceName(), "guide_down");

    // Nine frames bring the image strictly between 10 and 30, a height that a restart from the
    // beginning would change.
    testing::runFrames(9);
    const float midway = image->getPositionY();
    EXPECT_LT(midway, 30);
    EXPECT_GT(midway, 10);

    arrow->runGuide(GuideArrowNode::GuideDirection::Down);  // must not restart from time 0
    EXPECT_FLOAT_EQ(image->getPositionY(), midway);

    testing::runFor(1.0f);  // past the end: the timeline chains to itself
    EXPECT_EQ(timelines->getRunningSequenceName(), "guide_down");
}

TEST_F(GuideArrowTest, OtherDirectionsHideTheArrowAndDownShowsItAgain) {
    arrow->runGuide(GuideArrowNode::GuideDirection::Down);
    testing::runFrames(9);
    const float midway = image->getPositionY();

    // The loop leaves out 1 and casts the other numbers to directions. Down is run first in each
    // round so the arrow is visible and the hiding is really observed.
    for (int direction : {0, 2, 3, 4}) {
        arrow->runGuide(GuideArrowNode::GuideDirection::Down);
        arrow->runGuide(static_cast<GuideArrowNode::GuideDirection>(direction));
        EXPECT_FALSE(arrow->isVisible()) << direction;
    }

    arrow->runGuide(GuideArrowNode::GuideDirection::Down);
    EXPECT_TRUE(arrow->isVisible());
    // No frame has run since midway was taken, so an unchanged height means that neither hiding
    // nor showing again rewound the timeline.
    EXPECT_FLOAT_EQ(image->getPositionY(), midway);
}

// create() bypasses the layout reader, so this arrow has no image or timeline from a layout. Even
// Down must then end in a hidden arrow and not in a crash.
TEST_F(GuideArrowTest, AnArrowWithoutItsLayoutOnlyHides) {
    GuideArrowNode* bare = GuideArrowNode::create();
    ASSERT_NE(bare, nullptr);
    scene->addChild(bare);
    bare->runGuide(GuideArrowNode::GuideDirection::Down);
    EXPECT_FALSE(bare->isVisible());
}

}  // namespace
