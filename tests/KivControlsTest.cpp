/*
 * Builds a slider and a switch from a layout text, as a screen would, and drives them with
 * simulated touches. The fixture writes images of known sizes first, so a touch position can be
 * turned into an exact percent. The tests then compare what the controls report with the state of
 * the engine widgets inside them, and separate changes made by the player, which are announced,
 * from changes made by code, which are not.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/KivSliderControl.h"
#include "Classes/KivSwitchControl.h"
#include "Classes/KivSwitchControlDelegate.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlSwitch.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "tests/TestResourceFiles.h"
#include "tests/WidgetFixture.h"

namespace {

namespace testing = engine::testing;
using engine::Vec2;

// The options screen's controls, each placed by its centre.
constexpr const char* kOptionsLayout = R"({ "format": 1, "root": { "class": "Node", "children": [
    { "class": "KivSliderControl", "name": "volume", "properties": { "position": [320, 500] } },
    { "class": "KivSwitchControl", "name": "vibration", "properties": { "position": [320, 700] } } ] } })";

class KivControlsTest : public kivtest::WidgetFixture {
protected:
    void SetUp() override {
        // Sizes are width and height in pixels. The 200-wide bar is what the slider test's touch
        // positions are worked out from.
        const std::vector<std::pair<std::string, std::pair<int, int>>> images = {
            {KivSliderControl::kBarImage, {200, 20}},   {KivSliderControl::kBallImage, {40, 40}},
            {KivSliderControl::kProgressImage, {200, 20}}, {KivSwitchControl::kMaskImage, {100, 40}},
            {KivSwitchControl::kOnImage, {100, 40}},    {KivSwitchControl::kOffImage, {100, 40}},
            {KivSwitchControl::kFrameImage, {100, 40}},
        };
        // The files have to exist before the layout is read, since reading it creates the controls
        // that use them. A bare PNG header is enough to give each image its size.
        for (const auto& [file, size] : images) {
            kivtest::writeFile(harness.resourcePath(), file, kivtest::pngHeader(size.first, size.second));
        }
        engine::Node* options = readText(kOptionsLayout);
        ASSERT_NE(options, nullptr);
        scene->addChild(options);
        slider = dynamic_cast<KivSliderControl*>(testing::findByName(options, "volume"));
        toggle = dynamic_cast<KivSwitchControl*>(testing::findByName(options, "vibration"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(slider && toggle);
        testing::step();
    }

    // The visible one of the engine switch's two sides.
    static std::string visibleSide(KivSwitchControl* control) {
        std::string shown;
        for (engine::Node* child : control->getSwitch()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // Children that are no sprites, have no texture or are hidden do not count as a side.
            if (sprite == nullptr || sprite->getTexture() == nullptr || !sprite->isVisible()) continue;
            const std::string& path = sprite->getTexture()->getPath();
            for (const char* side : {KivSwitchControl::kOnImage, KivSwitchControl::kOffImage}) {
                // The texture's path may carry the resource folder in front, so only its end is
                // compared.
                if (path.ends_with(side)) shown += side;
            }
        }
        return shown;
    }

    KivSliderControl* slider = nullptr;
    KivSwitchControl* toggle = nullptr;
};

TEST_F(KivControlsTest, SliderReportsThePercentThePlayerSets) {
    ASSERT_NE(slider->getSlider(), nullptr);
    EXPECT_EQ(slider->getSlider()->getParent(), slider);
    EXPECT_EQ(slider->getCurrentPercent(), 0);
    slider->setCurrentPercent(40);
    EXPECT_EQ(slider->getCurrentPercent(), 40);

    std::vector<int> changes;
    std::vector<engine::Slider::TouchEventType> touches;
    // Reads the percent from inside the callback, which shows that the new value is already in
    // place when the listener is told.
    slider->setOnValueChanged([&](engine::Ref*, engine::Slider::EventType) { changes.push_back(slider->getCurrentPercent()); });
    slider->setOnSlideEnded([&](engine::Ref*, engine::Slider::TouchEventType type) { touches.push_back(type); });

    // The bar spans world x 220..420.
    testing::press(Vec2(270, 500));
    testing::moveTo(Vec2(370, 505));
    testing::release();

    // Two changes for three touch events: the release ends the slide without changing the value
    // again.
    EXPECT_EQ(changes, (std::vector<int>{25, 75}));
    using Touch = engine::Slider::TouchEventType;
    EXPECT_EQ(touches, (std::vector<Touch>{Touch::BEGAN, Touch::MOVED, Touch::ENDED}));
    EXPECT_EQ(slider->getCurrentPercent(), 75);

    slider->setCurrentPercent(10);  // from code: nobody is told
    EXPECT_EQ(changes.size(), 2u);
}

// Keeps every notice in order, with the control that sent it, so a test can check the sender, the
// value and the number of calls together.
struct SwitchProbe : KivSwitchControlDelegate {
    void onSwitchChanged(KivSwitchControl* control, bool on) override { heard.emplace_back(control, on); }
    std::vector<std::pair<KivSwitchControl*, bool>> heard;
};

TEST_F(KivControlsTest, SwitchIsReadInvertedFromTheEngineSwitch) {
    ASSERT_NE(toggle->getSwitch(), nullptr);
    struct Case {
        bool on;
        std::string side;
    };
    // Goes on, off and on again, so each side is also reached by a real change from the other.
    for (const Case& c : std::vector<Case>{{true, KivSwitchControl::kOnImage}, {false, KivSwitchControl::kOffImage},
                                           {true, KivSwitchControl::kOnImage}}) {
        toggle->setOn(c.on);
        EXPECT_EQ(toggle->isOn(), c.on);
        // The engine switch holds the opposite value. Code that reads it directly must negate it
        // to get the player's setting.
        EXPECT_EQ(toggle->getSwitch()->isOn(), !c.on);
        EXPECT_EQ(visibleSide(toggle), c.side) << c.on;
    }
    // The frame lies over the switch.
    ASSERT_EQ(toggle->getChildren().size(), 2u);
    // The second of the two children is the frame, which places it above the switch in drawing
    // order.
    auto* frame = dynamic_cast<engine::Sprite*>(toggle->getChildren()[1]);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->getTexture()->getPath().ends_with(KivSwitchControl::kFrameImage));
}

TEST_F(KivControlsTest, SwitchTellsItsDelegateOnlyOfThePlayersChanges) {
    SwitchProbe probe;
    toggle->setDelegate(&probe);
    EXPECT_EQ(toggle->getDelegate(), &probe);

    toggle->setOn(true);
    toggle->setOn(false);
    EXPECT_TRUE(probe.heard.empty());

    // The switch was left off, so the first tap turns it on and the second off.
    testing::tap(Vec2(320, 700));
    testing::tap(Vec2(320, 700));
    using Heard = std::pair<KivSwitchControl*, bool>;
    EXPECT_EQ(probe.heard, (std::vector<Heard>{{toggle, true}, {toggle, false}}));
    EXPECT_FALSE(toggle->isOn());

    toggle->setEnabled(false);
    // A disabled switch ignores the tap: neither its value nor the delegate's list changes.
    testing::tap(Vec2(320, 700));
    EXPECT_EQ(probe.heard.size(), 2u);
    EXPECT_FALSE(toggle->isOn());
}

}  // namespace
