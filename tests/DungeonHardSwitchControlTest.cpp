/*
 * Drives a two-mode switch, normal or hard, with taps in a running scene and compares its mode,
 * its animation section and what the delegate heard. The fixture loads the switch from a layout
 * and lets its opening loop run out, because a tap is taken only while no section plays. A tap
 * that counts flips the mode, tells the delegate and starts the transition section, while setting
 * the mode from code goes straight to that mode's loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/DungeonHardSwitchControl.h"
#include "Classes/DungeonHardSwitchControlDelegate.h"
#include "Classes/KivScene.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

// Keeps the reported modes in order, so a test can tell a missing call from a repeated one.
struct Changes : DungeonHardSwitchControlDelegate {
    std::vector<bool> heard;
    void onSwitchChanged(DungeonHardSwitchControl*, bool on) override { heard.push_back(on); }
};

// The switch as a layout places it, with the packaged animation, in the running scene.
class DungeonHardSwitchControlTest : public kivtest::ScreenFixture {
protected:
    void SetUp() override {
        kivtest::writeFile(harness.resourcePath(), "ccb/SwitchFixture.layout", R"({ "format": 1,
          "root": { "class": "Node", "children": [
            { "class": "DungeonHardSwitchControl", "member": { "name": "hardSwitchControl", "target": "root" },
              "properties": { "position": [100, 300], "size": [160, 64] } } ] } })");
        engine::Node* root = kiv::createNodeFromCCB("SwitchFixture");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        control = dynamic_cast<DungeonHardSwitchControl*>(testing::findByMember(root, "hardSwitchControl"));
        ASSERT_NE(control, nullptr);
        control->setDelegate(&changes);
        testing::runFor(1.1f);  // the first loop ends
    }
    std::string section() const { return control->getSwitchAnimation()->getCurrentSectionName(); }
    bool playing() const { return control->getSwitchAnimation()->isPlaying(); }
    void tapSwitch() {
        // The centre of the switch: 100 + 160 / 2 = 180 and 300 + 64 / 2 = 332.
        testing::tap(engine::Vec2(180, 332));
        testing::step();
    }

    Changes changes;
    DungeonHardSwitchControl* control = nullptr;
};

TEST_F(DungeonHardSwitchControlTest, ATapFlipsTheModeOnlyWhileNoSectionPlaysAndTellsTheDelegate) {
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(section(), DungeonHardSwitchControl::kNormalLoop);
    EXPECT_FALSE(playing()) << "the switch rests on the last frame of its loop";

    tapSwitch();
    EXPECT_EQ(changes.heard, std::vector<bool>{true});
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(section(), DungeonHardSwitchControl::kToHard);
    EXPECT_TRUE(playing());

    tapSwitch();  // mid-section
    EXPECT_EQ(changes.heard, std::vector<bool>{true});
    EXPECT_EQ(section(), DungeonHardSwitchControl::kToHard);

    // Long enough for the transition to finish; until then the next tap would be dropped like the
    // one above.
    testing::runFor(0.6f);
    EXPECT_FALSE(playing());
    tapSwitch();
    EXPECT_EQ(changes.heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(section(), DungeonHardSwitchControl::kToNormal);
}

TEST_F(DungeonHardSwitchControlTest, SetOnShowsTheModeSilentlyAndAHiddenOrMissedSwitchIgnoresTouches) {
    control->setOn(true);
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(section(), DungeonHardSwitchControl::kHardLoop);
    // Lets the hard loop end, so that the taps below are ignored for being hidden or off target
    // and not because a section still plays.
    testing::runFor(1.1f);
    EXPECT_TRUE(changes.heard.empty());

    control->setVisible(false);
    tapSwitch();
    control->setVisible(true);
    // x = 90 lies 10 points left of the switch's edge at 100, at the same height as a hit.
    testing::tap(engine::Vec2(90, 332));  // beside it
    testing::step();
    EXPECT_TRUE(changes.heard.empty());
    EXPECT_TRUE(control->isOn());
}

}  // namespace
