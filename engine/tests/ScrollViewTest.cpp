/*
 * Drives a vertical ScrollView with simulated touches and frames and checks where its content ends
 * up. The fixture puts the view into a running scene, and the tests set offsets from code or drag
 * with press, moveTo and release, then run frames to let glides, returns and animations advance. A
 * recorder set as the view's delegate logs the offset at each report, so tests can check the
 * number of reports as well as the final place. Tests that count reports clear the recorder after
 * their own setup moves, since those report too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Scene;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;
namespace testing = engine::testing;

// Reads the offset back from the view during the call, so an entry shows what a delegate sees at
// that moment, not a value worked out later.
struct ScrollRecorder : engine::ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    std::vector<Vec2> offsets;
};

// A 200 x 300 view at (100, 100) onto 200 x 900 of content, vertical.
class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        view = ScrollView::create(Size(200, 300));
        view->setPosition(100, 100);
        view->setContentSize(Size(200, 900));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setDelegate(&recorder);
        scene->addChild(view);
        // runWithScene only takes effect in a frame, so one frame is run here to have the scene
        // entered before a test sends touches.
        testing::step();
    }

    // A listener behind everything that records the touches nobody in front swallowed.
    void listenBehind() {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning false leaves the touch unclaimed, so this listener only counts beginnings and
        // takes no part in the moves that follow.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++beganBehind;
            return false;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Presses in the view, moves 10 points up to start the drag, then `moves` steps of `dy`.
    void dragUp(float dy, int moves) {
        // The first 10 points pass the drag threshold without scrolling, so the offset changes by
        // dy * moves alone: from -600, dragUp(20, 3) ends at -540. The finger is still down on
        // return, and the caller has to release or cancel it.
        Vec2 point(200, 200);
        testing::press(point);
        point.y += 10;
        testing::moveTo(point);
        for (int i = 0; i < moves; ++i) {
            point.y += dy;
            testing::moveTo(point);
        }
    }

    // Members are built in order, so the harness is ready before SetUp first uses the Director.
    // The scene and view pointers below own nothing; the running scene keeps both alive.
    testing::Harness harness;
    Scene* scene = nullptr;
    ScrollView* view = nullptr;
    ScrollRecorder recorder;
    int beganBehind = 0;
};

TEST_F(ScrollViewTest, BoundsRunFromViewMinusContentToZero) {
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
    // View minus content on each axis: 200 - 200 = 0 across and 300 - 900 = -600 down.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(view->getContentSize(), Size(200, 900));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(200, 900));

    // The last case fails on x alone, so both axes are checked even though the view scrolls
    // vertically.
    struct Case {
        Vec2 offset;
        bool inBounds;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true}, {{0, -600}, true}, {{0, -300}, true}, {{0, 1}, false}, {{0, -601}, false}, {{5, -10}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view->isOffsetInBounds(c.offset), c.inBounds) << c.offset.x << "," << c.offset.y;
    }

    // Content smaller than the view: min is above max, and the bounds lie between them.
    view->setContentSize(Size(200, 100));
    // Here 300 - 100 = 200 is the minimum while the maximum stays 0, so a plain min <= y <= max
    // test would reject every offset. 150 lies between the two and counts as inside, -1 does not.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, 200));
    EXPECT_TRUE(view->isOffsetInBounds(Vec2(0, 150)));
    EXPECT_FALSE(view->isOffsetInBounds(Vec2(0, -1)));
}

TEST_F(ScrollViewTest, CodeOffsetsClampOnlyWithoutBounceAndReportAtOnce) {
    // Bouncing is still on, so 50 is kept although it lies above the maximum of 0. No frame runs
    // before the checks, so the report has to come from within the call.
    view->setContentOffset(Vec2(0, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 50));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(0, 50));
    ASSERT_EQ(recorder.offsets.size(), 1u);
    EXPECT_EQ(recorder.offsets[0], Vec2(0, 50));

    view->setBounceable(false);
    view->setContentOffset(Vec2(0, -1000));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    EXPECT_EQ(recorder.offsets.size(), 2u);
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsOncePerFrameAndEndsOnTarget) {
    // With animation the call itself moves nothing; the first report needs a frame.
    view->setContentOffset(Vec2(0, -333.3f), true);
    EXPECT_TRUE(recorder.offsets.empty());
    testing::runFrames(20);
    // 0.15 s at 60 frames a second: a change in each of 9 frames, the last one on the target.
    ASSERT_EQ(recorder.offsets.size(), 9u);
    EXPECT_EQ(recorder.offsets.back(), Vec2(0, -333.3f));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -333.3f));
    // Strictly falling values show that no frame repeats an offset or swings back on the way down.
    for (std::size_t i = 1; i < recorder.offsets.size(); ++i) {
        EXPECT_LT(recorder.offsets[i].y, recorder.offsets[i - 1].y);
    }

    recorder.offsets.clear();
    // 0.5 s is 30 frames. The two runs below last 0.75 s together, so the 30 reports counted at
    // the end also show that nothing is reported once the target is reached.
    view->setContentOffsetInDuration(Vec2(0, -100), 0.5f);
    testing::runFor(0.25f);
    EXPECT_GT(view->getContentOffset().y, -333.3f);
    EXPECT_LT(view->getContentOffset().y, -100.0f);
    testing::runFor(0.5f);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
    EXPECT_EQ(recorder.offsets.size(), 30u);
}

TEST_F(ScrollViewTest, DragStartsPastSevenPointsThenFollowsAlongTheDirection) {
    view->setContentOffset(Vec2(0, -300));
    recorder.offsets.clear();
    testing::press(Vec2(200, 200));
    testing::moveTo(Vec2(203, 206));  // 6.7 points from the start
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_FALSE(view->isDragging());
    testing::moveTo(Vec2(205, 207));  // 8.6 points: a drag now, but this move does not scroll
    EXPECT_TRUE(view->isTouchMoved());
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -300));
    // From (205, 207) the finger goes 10 across and 20 up; only the 20 counts, taking y from -300
    // to -280.
    testing::moveTo(Vec2(215, 227));  // x is not an allowed direction
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -280));
    ASSERT_EQ(recorder.offsets.size(), 1u);
    EXPECT_EQ(recorder.offsets[0], Vec2(0, -280));

    // A change of direction applies to a drag already under way: BOTH lets the next move of (10,
    // 10) through whole, and NONE then holds the offset while the finger keeps moving.
    view->setDirection(ScrollView::Direction::BOTH);
    testing::moveTo(Vec2(225, 237));
    EXPECT_EQ(view->getContentOffset(), Vec2(10, -270));
    view->setDirection(ScrollView::Direction::NONE);
    testing::moveTo(Vec2(235, 247));
    EXPECT_EQ(view->getContentOffset(), Vec2(10, -270));
    testing::release();
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, DragWithoutBounceStopsAtTheBounds) {
    view->setBounceable(false);
    // The offset starts at 0, already the maximum, so 200 points of upward drag have nowhere to
    // go.
    dragUp(50, 4);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    testing::release();
}

TEST_F(ScrollViewTest, AfterADragTheOffsetGlidesByTheLastDeltaShrinkingEachFrame) {
    view->setContentOffset(Vec2(0, -600));
    dragUp(20, 3);
    ASSERT_EQ(view->getContentOffset(), Vec2(0, -540));
    testing::release();  // the glide starts in the next frame
    recorder.offsets.clear();

    // The delta is added first and shrunk afterwards, so the glide begins with the full 20: -520,
    // -501, -482.95 and so on. That makes 59 moves ending near -159, well short of the bound at 0,
    // so no return mixes in. The five extra frames would reveal a move too many.
    std::vector<float> expected;
    float offset = -540;
    for (float delta = 20; delta > 1.0f; delta *= 0.95f) {  // no move by a delta of 1 or less
        offset += delta;
        expected.push_back(offset);
    }
    testing::runFrames(static_cast<int>(expected.size()) + 5);
    ASSERT_EQ(recorder.offsets.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(recorder.offsets[i].y, expected[i], 0.01f) << i;
    EXPECT_TRUE(view->isOffsetInBounds(view->getContentOffset()));
}

TEST_F(ScrollViewTest, AnOutOfBoundsOffsetReturnsIntoBoundsAfterTheGlide) {
    dragUp(1, 60);  // 60 points above the top bound, last delta 1
    ASSERT_EQ(view->getContentOffset(), Vec2(0, 60));
    testing::release();
    testing::step();  // the glide: one point, then it is below the stop distance
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 61));
    // After 5 frames the offset must still be on its way, which rules out a jump; after 10 more it
    // has to rest exactly on the bound.
    testing::runFrames(5);
    EXPECT_GT(view->getContentOffset().y, 0);
    testing::runFrames(10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, StopDecelerationEndsTheGlideAndTheReturn) {
    view->setContentOffset(Vec2(0, -600));
    dragUp(20, 2);
    testing::release();
    // The drag ended at -560 with a last delta of 20, so two glide frames have added 20 and 19 by
    // now and plenty of glide is left to stop.
    testing::runFrames(2);
    view->stopDeceleration();
    const Vec2 stopped = view->getContentOffset();
    testing::runFrames(30);
    EXPECT_EQ(view->getContentOffset(), stopped);

    dragUp(5, 100);  // far above the top
    testing::release();
    testing::runFrames(60);  // glide over, return under way
    view->stopDeceleration();
    const Vec2 held = view->getContentOffset();
    testing::runFrames(30);
    EXPECT_EQ(view->getContentOffset(), held);
}

TEST_F(ScrollViewTest, CancelAllTouchesForgetsTheDragWithoutGlide) {
    view->setContentOffset(Vec2(0, -300));
    dragUp(10, 2);
    view->cancelAllTouches();
    EXPECT_FALSE(view->isDragging());
    EXPECT_FALSE(view->isTouchMoved());
    const Vec2 offset = view->getContentOffset();
    // The finger is still down at y 230, so this move would scroll 70 points if the drag were
    // remembered. The release would likewise start a glide from the last delta of 10.
    testing::moveTo(Vec2(200, 300));
    testing::release();
    testing::runFrames(10);
    EXPECT_EQ(view->getContentOffset(), offset);
}

TEST_F(ScrollViewTest, ClaimsOnlyInsideTheViewWhenEnabledAndVisibleInTree) {
    listenBehind();
    struct Case {
        std::string name;
        Vec2 point;
        bool touchEnabled;
        bool parentVisible;
        bool claimed;
    };
    Node* parent = Node::create();
    scene->addChild(parent);
    // Leaving the scene drops the parent's reference, so an extra one carries the view over to its
    // new parent and is given back once that parent holds it.
    view->retain();
    view->removeFromParentAndCleanup(false);
    parent->addChild(view);
    view->release();
    const std::vector<Case> cases = {
        {"inside", {200, 200}, true, true, true},
        {"on the edge", {300, 400}, true, true, true},
        {"outside", {310, 200}, true, true, false},
        {"touch disabled", {200, 200}, false, true, false},
        {"hidden ancestor", {200, 200}, true, false, false},
    };
    for (const Case& c : cases) {
        view->setTouchEnabled(c.touchEnabled);
        parent->setVisible(c.parentVisible);
        // The listener behind sees a tap exactly when the view does not claim it, so a claimed
        // case expects 0 and an unclaimed one 1.
        beganBehind = 0;
        testing::tap(c.point);
        EXPECT_EQ(beganBehind, c.claimed ? 0 : 1) << c.name;
    }
}

TEST_F(ScrollViewTest, ChildrenAddedToTheViewStayPutWhileTheContainerScrolls) {
    Node* indicator = Node::create();
    view->addChild(indicator);
    // The indicator hangs on the view itself, not on the container, so the offset of -200 moves
    // the container from y 100 to -100 and leaves the indicator at (100, 100).
    EXPECT_EQ(indicator->getParent(), view);
    view->setContentOffset(Vec2(0, -200));
    EXPECT_EQ(indicator->convertToWorldSpace(Vec2::ZERO), Vec2(100, 100));
    EXPECT_EQ(view->getContainer()->convertToWorldSpace(Vec2::ZERO), Vec2(100, -100));
}

}  // namespace
