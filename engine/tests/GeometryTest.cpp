/*
 * Checks the engine's coordinate conversions against numbers worked out by hand, going from one
 * node's transform, through a chain of ancestors, to the mapping between frame points and design
 * points. The points are also converted in the opposite direction, so an inverse is compared with
 * a known value and not merely with its own counterpart. The fixture holds a Harness, which is
 * built before each test body and outlives it, so nodes, views and the Director are used only
 * while it exists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// An absolute tolerance, since float sines and cosines of a quarter turn leave small residues
// where the exact result is 0.
constexpr float kEpsilon = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEpsilon);
    EXPECT_NEAR(actual.y, expected.y, kEpsilon);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, kEpsilon);
    EXPECT_NEAR(actual.size.height, expected.size.height, kEpsilon);
}

// The test cases fill this struct by position, so the order of the fields is part of their
// meaning. Trailing fields left out of a case keep the defaults: no scaling, no rotation and an
// anchor that counts.
struct NodeShape {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    bool ignoreAnchor = false;
};

Node* makeNode(const NodeShape& shape) {
    Node* node = Node::create();
    node->setPosition(shape.position);
    node->setAnchorPoint(shape.anchor);
    node->setContentSize(shape.size);
    node->setScaleX(shape.scaleX);
    node->setScaleY(shape.scaleY);
    node->setRotation(shape.rotation);
    node->setIgnoreAnchorPointForPosition(shape.ignoreAnchor);
    return node;
}

class GeometryTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

struct TransformCase {
    const char* name;
    NodeShape shape;
    Vec2 local;
    Vec2 inParent;
    Rect boundingBox;
};

// Expected values worked out by hand from p -> pos (+ a when the anchor is ignored) + R*S*(p - a),
// with R a clockwise rotation.
TEST_F(GeometryTest, NodeToParentMatchesHandComputedPoints) {
    // For the ignored anchor with rotation, a is (50, 25), so the local point (0, 0) becomes (-50,
    // -25). A clockwise quarter turn maps (x, y) to (y, -x), giving (-25, 50); adding the position
    // (10, 10) and a gives (35, 85). The opposite corner lands on (85, -15), hence a bounding box
    // 50 wide and 100 high.
    const std::vector<TransformCase> cases = {
        {"translation only", {{10, 20}, {0, 0}, {100, 50}}, {5, 5}, {15, 25}, {10, 20, 100, 50}},
        {"anchor in the middle", {{100, 100}, {0.5f, 0.5f}, {100, 50}}, {0, 0}, {50, 75}, {50, 75, 100, 50}},
        {"uniform scale about the anchor", {{100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 2}, {0, 0}, {0, 50},
         {0, 50, 200, 100}},
        {"clockwise quarter turn", {{0, 0}, {0, 0}, {100, 50}, 1, 1, 90}, {1, 0}, {0, -1}, {0, -100, 50, 100}},
        {"half turn with unequal scales", {{5, 5}, {0, 0}, {10, 10}, 2, 3, 180}, {1, 1}, {3, 2}, {-15, -25, 20, 30}},
        {"ignored anchor, rotated", {{10, 10}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, true}, {0, 0}, {35, 85},
         {35, -15, 50, 100}},
        {"ignored anchor keeps the corner at the position", {{10, 10}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true},
         {0, 0}, {10, 10}, {10, 10, 100, 50}},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = makeNode(c.shape);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.inParent);
        expectNear(node->getParentToNodeTransform().apply(c.inParent), c.local);
        expectNear(node->getBoundingBox(), c.boundingBox);
    }
}

TEST_F(GeometryTest, WorldConversionsComposeTheAncestorsBothWays) {
    engine::Scene* scene = engine::Scene::create();
    Node* parent = makeNode({{100, 100}, {0, 0}, {50, 50}, 2, 2, 90});
    Node* child = makeNode({{10, 0}, {0.5f, 0.5f}, {20, 10}});
    scene->addChild(parent);
    parent->addChild(child);

    // child (10, 5) is its anchor -> parent (10, 0) -> scaled (20, 0) -> turned (0, -20) -> +pos.
    expectNear(child->convertToWorldSpace({10, 5}), {100, 80});
    // The AR variants measure from the anchor, which is (10, 5) in this 20 by 10 child. Their (0,
    // 0) is therefore the same point as (10, 5) in the calls without AR.
    expectNear(child->convertToWorldSpaceAR({0, 0}), {100, 80});
    expectNear(child->convertToNodeSpace({100, 80}), {10, 5});
    expectNear(child->convertToNodeSpaceAR({100, 80}), {0, 0});
    // child (0, 0) -> parent (0, -5) -> scaled (0, -10) -> turned (-10, 0) -> +pos.
    expectNear(child->convertToWorldSpace({0, 0}), {90, 100});

    engine::Touch touch;
    // The touch receives one point in both coordinate systems. It lies on the child's lower left
    // corner, so relative to the anchor it is (-10, -5).
    touch.begin(1, engine::Director::getInstance()->convertToUI({90, 100}), {90, 100});
    expectNear(child->convertTouchToNodeSpace(&touch), {0, 0});
    expectNear(child->convertTouchToNodeSpaceAR(&touch), {-10, -5});
}

TEST_F(GeometryTest, ViewPointsMapThroughTheShowAllScaleAndOffset) {
    auto* director = engine::Director::getInstance();
    // The Director has a frame size even before a view is attached.
    EXPECT_EQ(director->getFrameSize(), Size(640, 1136));
    EXPECT_EQ(director->getOpenGLView(), nullptr);

    auto* view = engine::GLView::create("game");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getFrameSize(), Size(640, 1136));
    director->setOpenGLView(view);
    director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::SHOW_ALL);

    // Scale min(640/320, 1136/480) = 2; 960 of 1136 rows used, 88 spare on each side.
    EXPECT_FLOAT_EQ(view->getScaleX(), 2);
    expectNear(view->getViewPortRect(), {0, 88, 640, 960});
    EXPECT_EQ(director->getWinSize(), Size(320, 480));
    EXPECT_EQ(director->getVisibleSize(), Size(320, 480));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
    // UI points grow downwards and GL points upwards. For (320, 568), x is 320 / 2 = 160 and y is
    // 480 - (568 - 88) / 2 = 240.
    expectNear(director->convertToGL({0, 88}), {0, 480});
    expectNear(director->convertToGL({320, 568}), {160, 240});
    expectNear(director->convertToGL({640, 1048}), {320, 0});
    expectNear(director->convertToUI({160, 240}), {320, 568});

    // A wide frame puts the spare space left and right.
    view->setFrameSize(1200, 480);
    // The scale is now min(1200/320, 480/480) = 1, which leaves 880 columns spare, 440 on each
    // side. The new frame size takes effect without setting the design resolution again.
    expectNear(director->convertToGL({440, 480}), {0, 0});
    expectNear(director->convertToUI({320, 480}), {760, 0});

    director->setContentScaleFactor(2);
    EXPECT_EQ(director->getWinSizeInPixels(), Size(640, 960));
}

}  // namespace
