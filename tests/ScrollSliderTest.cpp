/*
 * Checks the size and place of the scroll thumb for a range of content heights, offsets and
 * insets. For each case the fixture builds a scroll view with a slider inside it, the test sets
 * the offset and plays a frame, and the thumb is then measured from the bounding boxes of its
 * sprites. The images have known heights, which lets the expected values be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Classes/ScrollSlider.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "tests/TestResourceFiles.h"

namespace {

namespace testing = engine::testing;

constexpr float kCap = 6;      // height of every end piece
constexpr float kMiddle = 10;  // natural height of the middle pieces

class ScrollSliderTest : public ::testing::Test {
protected:
    ScrollSliderTest() {
        for (const char* cap : {"slider_back_top.png", "slider_back_bottom.png", "slider_top.png", "slider_bottom.png"}) {
            kivtest::writeFile(harness.resourcePath(), cap, kivtest::pngHeader(8, static_cast<int>(kCap)));
        }
        for (const char* middle : {"slider_back.png", "slider.png"}) {
            kivtest::writeFile(harness.resourcePath(), middle, kivtest::pngHeader(8, static_cast<int>(kMiddle)));
        }
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
    }

    // Adds the slider to the view itself, so the two are removed together. The member view is
    // pointed at the newest view, which the test then scrolls.
    ScrollSlider* sliderOn(float viewHeight, float contentHeight) {
        view = engine::ScrollView::create(engine::Size(300, viewHeight));
        view->setContentSize(engine::Size(300, contentHeight));
        scene->addChild(view);
        ScrollSlider* slider = ScrollSlider::create(view, 8);
        view->addChild(slider);
        return slider;
    }

    // The thumb's pieces, bottom to top: (bottom of the bottom cap, top of the top cap, middle length).
    struct Thumb {
        float bottom, top, middle;
    };
    static Thumb thumbOf(ScrollSlider* slider) {
        std::vector<engine::Sprite*> pieces;
        for (engine::Node* child : slider->getChildren()) {
            // The thumb is told from the other pieces by its z-order alone: 3 is the middle and
            // higher values are the caps. The cast is unchecked, so a child added at 3 or above
            // must be a sprite, and it would count towards the thumb.
            if (child->getLocalZOrder() >= 3) pieces.push_back(static_cast<engine::Sprite*>(child));
        }
        // Starts from extremes so that the first piece sets both ends. If no piece is found they
        // stay as they are, and the comparison fails clearly.
        Thumb thumb{1e9f, -1e9f, 0};
        for (engine::Sprite* piece : pieces) {
            const engine::Rect box = piece->getBoundingBox();
            thumb.bottom = std::min(thumb.bottom, box.getMinY());
            thumb.top = std::max(thumb.top, box.getMaxY());
            if (piece->getLocalZOrder() == 3) thumb.middle = box.size.height;
        }
        return thumb;
    }

    testing::Harness harness;
    engine::Scene* scene = nullptr;
    engine::ScrollView* view = nullptr;
};

TEST_F(ScrollSliderTest, TheThumbFollowsContentHeightAndOffset) {
    struct Case {
        const char* what;
        float viewHeight, contentHeight, offset;
        int topInset, bottomInset;
        bool visible;
        Thumb expected;
    };
    // Offsets run from V - C at the top to 0 at the bottom. With V 400 and C 800 the length is 400
    // * 400 / 800 = 200, and at offset -400 the thumb spans 200 to 400. Pulled on to -500, its
    // bottom moves to 500 * 400 / 800 = 250 while its top stays at 400, leaving 150. However far
    // the pull, the two caps remain, 12 in all. With insets the track runs from 20 to 370, so the
    // length is 350 * 400 / 800 = 175 and the bottom lies at 195.
    const std::vector<Case> cases = {
        {"content no taller than the view hides it", 400, 400, 0, 0, 0, false, {}},
        {"at the top: length V*V/C ending at V", 400, 800, -400, 0, 0, true, {200, 400, 200 - 2 * kCap}},
        {"at the bottom: starting at 0", 400, 800, 0, 0, 0, true, {0, 200, 200 - 2 * kCap}},
        {"half way", 400, 1600, -600, 0, 0, true, {150, 250, 100 - 2 * kCap}},
        {"pulled past the top: shortened, not pushed out", 400, 800, -500, 0, 0, true, {250, 400, 150 - 2 * kCap}},
        {"pulled far past the bottom: no middle left", 400, 800, 900, 0, 0, true, {0, 2 * kCap, 0}},
        {"insets: the track is 400 - 30 - 20 long", 400, 800, -400, 30, 20, true, {195, 370, 175 - 2 * kCap}},
    };
    for (const Case& c : cases) {
        ScrollSlider* slider = sliderOn(c.viewHeight, c.contentHeight);
        ASSERT_NE(slider, nullptr) << c.what;
        // Called only for the inset case, so the other cases also cover a slider whose insets were
        // never set.
        if (c.topInset != 0 || c.bottomInset != 0) slider->adjustSliderFrameTopAndBottomInsets(c.topInset, c.bottomInset);
        view->setContentOffset(engine::Vec2(0, c.offset));
        // The slider is measured after a frame, which gives it the chance to take up the new
        // offset.
        testing::step();
        EXPECT_EQ(slider->isVisible(), c.visible) << c.what;
        // A hidden thumb has no expected place, so its pieces are not measured.
        if (c.visible) {
            const Thumb thumb = thumbOf(slider);
            EXPECT_NEAR(thumb.bottom, c.expected.bottom, 0.01) << c.what;
            EXPECT_NEAR(thumb.top, c.expected.top, 0.01) << c.what;
            EXPECT_NEAR(thumb.middle, c.expected.middle, 0.01) << c.what;
        }
        // Takes the slider away with its view, so the next case has the scene to itself. The
        // member view must not be used again until sliderOn sets it anew.
        view->removeFromParent();
    }
}

}  // namespace
