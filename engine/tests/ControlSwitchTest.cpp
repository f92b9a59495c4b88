/*
 * Checks how a ControlSwitch turns touches into on and off, and when it reports a change. The
 * fixture puts a switch built from plain sprites into a scene and counts VALUE_CHANGED in changes;
 * the touch tests set a starting state, touch, and compare state and count. A touch that hardly
 * moves toggles the switch, while a longer drag sets it by the half it ends in: right for on, left
 * for off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/ControlSwitch.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::ControlSwitch;
using engine::Director;
using engine::Rect;
using engine::Ref;
using engine::Scene;
using engine::Sprite;
using engine::Vec2;
using Event = engine::Control::EventType;
namespace testing = engine::testing;

// The sprite has no image; its texture rect alone gives it a size.
Sprite* part(float width, float height) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, width, height));
    return sprite;
}

// A 100 x 40 switch centred at (200, 200): its left half is x 150..200, its right half 200..250.
class ControlSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        control = ControlSwitch::create(part(100, 40), part(100, 40), part(100, 40), part(40, 40), nullptr, nullptr);
        control->setPosition(200, 200);
        control->addTargetWithActionForControlEvents(this, [this](Ref*, Event) { ++changes; }, Event::VALUE_CHANGED);
        scene->addChild(control);
        testing::step();
    }

    testing::Harness harness;
    ControlSwitch* control = nullptr;
    int changes = 0;
};

TEST_F(ControlSwitchTest, TapsToggleAndDragsSetByTheHalfWhereTheyEnd) {
    struct Case {
        std::string name;
        bool startsOn;
        std::vector<Vec2> path;  // press, moves, release at the last point
        bool endsOn;
    };
    // Taps ignore the side they land on: x 230 is in the "on" half and still turns the switch off.
    // The short slide crosses the middle, but 6 across and 3 up is too little for a drag, so it
    // toggles too.
    const std::vector<Case> cases = {
        {"tap turns off", true, {{230, 200}}, false},
        {"tap turns on", false, {{170, 200}}, true},
        {"short slide is a tap", true, {{197, 200}, {203, 203}}, false},  // 6.7 points
        {"drag to the right half", false, {{160, 200}, {180, 200}, {240, 200}}, true},
        {"drag ending in the left half", true, {{240, 200}, {160, 200}}, false},
        {"drag out to the left", true, {{240, 200}, {100, 300}}, false},
        {"drag within the right half", true, {{210, 200}, {245, 200}}, true},
    };
    for (const Case& c : cases) {
        control->setOn(c.startsOn);
        // Reset after setOn, so the count covers only the touch.
        changes = 0;
        testing::press(c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) testing::moveTo(c.path[i]);
        testing::release();
        EXPECT_EQ(control->isOn(), c.endsOn) << c.name;
        // A drag that ends in the state it began with reports nothing.
        EXPECT_EQ(changes, c.startsOn != c.endsOn ? 1 : 0) << c.name;
    }
}

TEST_F(ControlSwitchTest, SetOnFromCodeSendsNothingAndADisabledSwitchIgnoresTouches) {
    control->setOn(false);
    control->setOn(true, true);
    EXPECT_TRUE(control->isOn());
    control->setEnabled(false);
    // On an enabled switch this tap would turn it off and count one change.
    testing::tap(Vec2(200, 200));
    EXPECT_TRUE(control->isOn());
    EXPECT_EQ(changes, 0);
}

}  // namespace

TEST_F(ControlSwitchTest, ATreeDumpShowsTheStateAsOnOrOff) {
    for (bool on : {true, false}) {
        control->setOn(on);
        // Written in full because at global scope plain testing could mean either gtest's
        // namespace or the alias above.
        const std::string dump = engine::testing::dumpTree();
        EXPECT_NE(dump.find(on ? "text=\"on\"" : "text=\"off\""), std::string::npos) << dump;
        EXPECT_EQ(control->getTestText(), on ? "on" : "off");
    }
}
