/*
 * Drives a slider with simulated touches and checks what it reports. The fixture writes two small
 * image files, loads them into a slider in a running scene, and has both of the slider's listeners
 * append to one journal of strings. The tests press, move and tap at points on the screen and then
 * compare the whole journal, so the order of the callbacks is checked along with their values. The
 * images have to be on disk before the slider loads them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Director;
using engine::Ref;
using engine::Scene;
using engine::Slider;
using engine::Size;
using engine::Vec2;
namespace testing = engine::testing;

// The PNG signature and header chunk, which is all the texture reader looks at.
void writePng(const std::string& path, std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The explicit length 5 keeps the zero bytes, which would otherwise end the literal early. 13
    // is the length of the IHDR data, and the chunk's checksum is simply written as zero.
    bytes += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 200-point bar centred at (300, 300): x runs from 200 to 400.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        writePng(harness.resourcePath() + "/bar.png", 200, 20);
        writePng(harness.resourcePath() + "/ball.png", 30, 30);
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        slider = Slider::create();
        slider->loadBarTexture("bar.png");
        slider->loadSlidBallTextures("ball.png", "ball.png", "");
        slider->loadProgressBarTexture("bar.png");
        slider->setPosition(300, 300);
        slider->addEventListener([this](Ref* sender, Slider::EventType type) {
            EXPECT_EQ(sender, slider);
            EXPECT_EQ(type, Slider::EventType::ON_PERCENTAGE_CHANGED);
            journal.push_back("percent " + std::to_string(slider->getPercent()));
        });
        slider->addTouchEventListener([this](Ref*, Slider::TouchEventType type) {
            // Indexed by the enum's numeric value, so the order here must follow the enumerators.
            const char* names[] = {"began", "moved", "ended", "canceled"};
            journal.push_back(names[static_cast<int>(type)]);
        });
        scene->addChild(slider);
        testing::step();
    }

    testing::Harness harness;
    Slider* slider = nullptr;
    std::vector<std::string> journal;
};

TEST_F(SliderTest, TouchesSetTheTruncatedClampedPercentage) {
    ASSERT_EQ(slider->getContentSize(), Size(200, 20));
    // The bar is 200 points wide, so x = 250 gives 50 / 200 = 25 percent. At 299.9 the exact value
    // is 49.95, reported as 49, while 500 and 100 lie past the ends and clamp to 100 and 0.
    testing::press(Vec2(250, 300));
    testing::moveTo(Vec2(299.9f, 305));
    testing::moveTo(Vec2(500, 300));
    testing::moveTo(Vec2(100, 300));
    testing::release();
    EXPECT_EQ(journal, (std::vector<std::string>{"began", "percent 25", "moved", "percent 49", "moved", "percent 100",
                                                 "moved", "percent 0", "ended"}));
}

TEST_F(SliderTest, CodeChangesReportNothingAndOnlyAnEnabledSliderOnTheBarClaims) {
    slider->setPercent(40);
    EXPECT_EQ(slider->getPercent(), 40);
    slider->setPercent(150);
    EXPECT_EQ(slider->getPercent(), 100);
    testing::tap(Vec2(300, 350));  // above the bar
    // A tap on the centre would set an enabled slider to 50, so the value staying at 100 shows the
    // touch was not taken.
    slider->setEnabled(false);
    testing::tap(Vec2(300, 300));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(slider->getPercent(), 100);
}

}  // namespace
