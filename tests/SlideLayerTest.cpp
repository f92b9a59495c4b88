/*
 * Drives a sliding panel with simulated touches and checks where it comes to rest. The fixture
 * puts a SidePanel into a running scene, and the tests press, move and release at points worked
 * out from the panel's current x. During a drag the position is read at once, while after a tap or
 * a release the tests first run 0.3 seconds of frames so that the slide can finish.
 */
#include <gtest/gtest.h>

#include "Classes/QVScene.h"
#include "Classes/SlideLayer.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"

namespace {

namespace testing = engine::testing;

constexpr float kClosedX = 500;
constexpr float kOpenX = 100;

// A panel that opens toward the left: closed at x 500, open at x 100, with a 60 x 60 handle at
// its lower-left corner and a 300 x 300 panel.
class SidePanel : public SlideLayer {
public:
    static SidePanel* create() { return engine::create<SidePanel>(); }
    bool init() override {
        if (!SlideLayer::init()) return false;
        handle = engine::Node::create();
        handle->setContentSize(engine::Size(60, 60));
        addChild(handle);
        panel = engine::Node::create();
        panel->setContentSize(engine::Size(300, 300));
        addChild(panel);
        // Start at the closed position, which the tests rely on when they press without moving the
        // panel first.
        setPosition(kClosedX, 0);
        return true;
    }
    engine::Vec2 getClosedPosition() override { return engine::Vec2(kClosedX, 0); }
    engine::Vec2 getOpenPosition() override { return engine::Vec2(kOpenX, 0); }
    engine::Node* getHandleNode() override { return handle; }
    engine::Node* getPanelNode() override { return panel; }
    // The child nodes are made in init(), so there is nothing to pick up from a loader.
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

    engine::Node* handle = nullptr;
    engine::Node* panel = nullptr;
};

class SlideLayerTest : public ::testing::Test {
protected:
    SlideLayerTest() {
        QVScene* scene = QVScene::create();
        panel = SidePanel::create();
        scene->addChild(panel);
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
    }
    void tapHandle() {
        // The point is the middle of the 60 x 60 handle, which moves with the panel: (530, 30)
        // when closed, (130, 30) when open.
        testing::tap(engine::Vec2(panel->getPositionX() + 30, 30));
        testing::runFor(0.3f);
    }

    // Members are constructed before the constructor body runs, so the harness is in place when
    // the scene and panel are created.
    testing::Harness harness;
    SidePanel* panel = nullptr;
};

TEST_F(SlideLayerTest, ATapOnTheHandleTogglesThePanel) {
    tapHandle();
    EXPECT_FLOAT_EQ(panel->getPositionX(), kOpenX);
    tapHandle();
    EXPECT_FLOAT_EQ(panel->getPositionX(), kClosedX);
}

TEST_F(SlideLayerTest, ADragEndsTheWayTheFingerLastMoved) {
    struct Case {
        const char* what;
        float startX;
        float firstMove;
        float lastMove;
        float expectedX;
    };
    const std::vector<Case> cases = {
        {"from open, toward closed: closes though still nearly open", kOpenX, 30, 10, kClosedX},
        {"from closed, toward open: opens though still nearly closed", kClosedX, -30, -10, kOpenX},
        {"toward closed then back toward open: opens", kOpenX, 60, -5, kOpenX},
    };
    for (const Case& c : cases) {
        panel->setPosition(c.startX, 0);
        float x = c.startX + 30;
        testing::press(engine::Vec2(x, 30));
        x += c.firstMove;
        testing::moveTo(engine::Vec2(x, 30));
        // In the third case the finger goes 130, 190, 185: it ends 55 to the right of its start,
        // yet the last step of -5 decides and the panel opens.
        x += c.lastMove;
        testing::moveTo(engine::Vec2(x, 30));
        testing::release();
        testing::runFor(0.3f);
        EXPECT_FLOAT_EQ(panel->getPositionX(), c.expectedX) << c.what;
    }
}

TEST_F(SlideLayerTest, ADragKeepsThePanelBetweenItsTwoPositions) {
    testing::press(engine::Vec2(kClosedX + 30, 30));
    testing::moveTo(engine::Vec2(kClosedX + 130, 30));  // past the closed position
    EXPECT_FLOAT_EQ(panel->getPositionX(), kClosedX);
    testing::moveTo(engine::Vec2(kClosedX - 570, 30));  // past the open position
    EXPECT_FLOAT_EQ(panel->getPositionX(), kOpenX);
    testing::release();
}

TEST_F(SlideLayerTest, TouchesOutsidePanelAndHandleAreNotClaimed) {
    // The press at x 450 lies 50 left of the closed panel. Had it been claimed, the 200 to the
    // left that follow would have opened the panel.
    testing::press(engine::Vec2(kClosedX - 50, 30));
    testing::moveTo(engine::Vec2(kClosedX - 250, 30));
    testing::release();
    testing::runFor(0.3f);
    EXPECT_FLOAT_EQ(panel->getPositionX(), kClosedX);
}

}  // namespace
