/*
 * Taps points on and around a touch-swallowing layer and checks which touches get through to a
 * node beneath it and which ones trigger the outside callback. SetUp adds the counting node first
 * and the layer second, so the layer is in front and is offered a touch before the node. Both
 * counters keep running totals within a test, so expected values grow from tap to tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/KivUtils.h"
#include "Classes/TouchSwallowLayer.h"
#include "engine/base/Ref.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "tests/WidgetFixture.h"

namespace {

namespace testing = engine::testing;
using engine::Vec2;

struct OutsideProbe : engine::Ref {
    int calls = 0;
    void onTouchOutside() { ++calls; }
};

// Under the layer, a full-screen node that counts the touches reaching it. A popup panel of
// 200 x 200 sits at world (100..300, 300..500), inside a container moved to (100, 300).
class TouchSwallowLayerTest : public kivtest::WidgetFixture {
protected:
    // The panel sits at its container's origin and the container is moved, so a hit test that
    // ignored the parent's position would look at (0..200, 0..200) instead of the panel's real
    // area.
    void SetUp() override {
        below = engine::Node::create();
        below->setContentSize(engine::Size(640, 1136));
        scene->addChild(below);
        kiv::addSimpleTouchListener(below, [this] { ++touchesBelow; });

        layer = TouchSwallowLayer::create();
        scene->addChild(layer);
        container = engine::Node::create();
        container->setPosition(100, 300);
        panel = engine::Node::create();
        panel->setContentSize(engine::Size(200, 200));
        container->addChild(panel);
        layer->addChild(container);
        probe = new OutsideProbe();
        // One frame runs before the first tap so that the new nodes are in place in the scene.
        testing::step();
    }
    void TearDown() override { probe->release(); }

    // Makes the panel the node that touches are measured against. It is called per test, so the
    // others run without a callback.
    void useOutsideCallback() {
        layer->setTouchOutsideOfNodeCallback(nullptr, panel, probe, callfunc_selector(OutsideProbe::onTouchOutside));
    }

    engine::Node* below = nullptr;
    TouchSwallowLayer* layer = nullptr;
    engine::Node* container = nullptr;
    engine::Node* panel = nullptr;
    OutsideProbe* probe = nullptr;
    int touchesBelow = 0;
};

TEST_F(TouchSwallowLayerTest, SwallowsTouchesOnItWhileVisible) {
    testing::tap(Vec2(320, 800));
    EXPECT_EQ(touchesBelow, 0);
    // A single line for a single tap shows that the layer itself claimed the touch.
    EXPECT_EQ(testing::logs().count(".*TouchSwallowLayer::onTouchBegan.*:\\d+ \\[debug\\] TOUCH BLOCKING\n"), 1u);

    layer->setVisible(false);
    testing::tap(Vec2(320, 800));
    EXPECT_EQ(touchesBelow, 1);

    layer->setVisible(true);
    // The extra reference keeps the layer alive after its removal, so the next tap gets through
    // because the layer left the scene and not because it was destroyed.
    layer->retain();
    layer->removeFromParent();  // its listener goes with it
    testing::tap(Vec2(320, 800));
    EXPECT_EQ(touchesBelow, 2);
    layer->release();
}

TEST_F(TouchSwallowLayerTest, ASmallLayerBlocksOnlyItsOwnArea) {
    layer->setContentSize(engine::Size(200, 200));
    // The layer now covers 400..600 on both axes. (590, 590) is just inside, (450, 610) is 10
    // above the top edge and (350, 450) is 50 left of it.
    layer->setPosition(400, 400);
    struct Case {
        Vec2 point;
        bool blocked;
    };
    int expectedBelow = 0;
    for (const Case& c : std::vector<Case>{{{450, 450}, true}, {{590, 590}, true}, {{350, 450}, false},
                                           {{450, 610}, false}, {{100, 100}, false}}) {
        testing::tap(c.point);
        // The total rises for unblocked points and stays put for blocked ones, ending at 3.
        if (!c.blocked) ++expectedBelow;
        EXPECT_EQ(touchesBelow, expectedBelow) << c.point.x << "," << c.point.y;
    }
}

TEST_F(TouchSwallowLayerTest, ATouchOutsideTheNodeCallsBackWhetherClaimedOrNot) {
    useOutsideCallback();
    layer->setContentSize(engine::Size(400, 600));  // world (0..400, 0..600)
    struct Case {
        std::string name;
        Vec2 point;
        int callbacks;    // total so far
        int touchesBelow; // total so far
    };
    // The third tap is claimed by the layer and still reported, giving 1 callback and 0 below. The
    // fourth misses the layer, so it is reported and also reaches the node, giving 2 and 1.
    const std::vector<Case> cases = {
        {"on the panel", {150, 350}, 0, 0},
        {"panel's far corner", {295, 495}, 0, 0},
        {"on the layer, off the panel", {50, 50}, 1, 0},
        {"off the layer and the panel", {500, 900}, 2, 1},
    };
    for (const Case& c : cases) {
        testing::tap(c.point);
        EXPECT_EQ(probe->calls, c.callbacks) << c.name;
        EXPECT_EQ(touchesBelow, c.touchesBelow) << c.name;
    }

    layer->setVisible(false);  // a hidden layer neither blocks nor reports
    testing::tap(Vec2(50, 50));
    EXPECT_EQ(probe->calls, 2);
    EXPECT_EQ(touchesBelow, 2);
}

TEST_F(TouchSwallowLayerTest, TheCallbackMayCloseThePopup) {
    // Removes the popup from inside its own callback. It holds a plain pointer, so close() may run
    // once at most.
    struct Closer : engine::Ref {
        engine::Node* popup = nullptr;
        void close() { popup->removeFromParent(); }
    };
    auto* closer = new Closer();
    closer->popup = layer;
    layer->setTouchOutsideOfNodeCallback(nullptr, panel, closer, callfunc_selector(Closer::close));
    const std::size_t shown = scene->getChildren().size();
    testing::tap(Vec2(50, 50));  // the layer is destroyed while it handles the touch
    EXPECT_EQ(scene->getChildren().size(), shown - 1);
    testing::tap(Vec2(50, 50));
    // The first tap was still swallowed although the layer went away during it. The second, at the
    // same point, finds nothing in front and makes the total 1.
    EXPECT_EQ(touchesBelow, 1);
    closer->release();
}

TEST_F(TouchSwallowLayerTest, ALayoutAppliesTheColourLayerProperties) {
    // Builds the layer from layout text instead of create(), so the colour and opacity have to
    // come through the properties.
    auto* fromLayout = dynamic_cast<TouchSwallowLayer*>(readText(
        R"({ "format": 1, "root": { "class": "TouchSwallowLayer", "properties": { "color": [10, 20, 30], "opacity": 128 } } })"));
    ASSERT_NE(fromLayout, nullptr);
    EXPECT_EQ(fromLayout->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(fromLayout->getOpacity(), 128);
}

}  // namespace
