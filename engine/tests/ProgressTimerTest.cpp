/*
 * Tests how ProgressTimer bounds its percentage, takes its content size from its sprite and
 * follows progress actions, and how ClippingNode holds its stencil. The fixture writes two images
 * before each test, and their sizes come back as expected content sizes. Ownership checks retain
 * the object under test and drain the pool, so what survives is held by that object. The action
 * test drives frames through a running scene and compares elapsed time with the interpolated
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/UiResourceFiles.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::ProgressTimer;
using engine::Size;
using engine::Sprite;
namespace testing = engine::testing;

class ProgressTimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        uitest::writeFile(harness.resourcePath(), "bar.png", uitest::pngHead(120, 16));
        uitest::writeFile(harness.resourcePath(), "ring.png", uitest::pngHead(64, 64));
    }

    testing::Harness harness;
};

TEST_F(ProgressTimerTest, PercentageIsClamped) {
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    // NaN needs its own row because it compares false with everything, so a plain min/max clamp
    // could let it through; here it must end as 0.
    const std::vector<std::pair<float, float>> cases = {
        {42.5f, 42.5f}, {-5, 0}, {100, 100}, {250, 100}, {0, 0},
        {std::numeric_limits<float>::infinity(), 100}, {std::nanf(""), 0},
    };
    for (const auto& [given, expected] : cases) {
        timer->setPercentage(given);
        EXPECT_FLOAT_EQ(timer->getPercentage(), expected) << "given " << given;
    }
}

TEST_F(ProgressTimerTest, ContentSizeFollowsTheSprite) {
    // Without a sprite there is nothing to take a size from, so create gives null instead of an
    // empty timer.
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    Sprite* bar = Sprite::create("bar.png");
    ProgressTimer* timer = ProgressTimer::create(bar);
    EXPECT_EQ(timer->getSprite(), bar);
    EXPECT_EQ(timer->getContentSize(), Size(120, 16));
    timer->setSprite(Sprite::create("ring.png"));
    EXPECT_EQ(timer->getContentSize(), Size(64, 64));
    EXPECT_TRUE(timer->getChildren().empty());
    // Keeps the timer itself past the drain; the sprite gets no retain here, so it survives
    // through the timer's reference alone.
    timer->retain();
    testing::drainPool();
    ASSERT_NE(timer->getSprite(), nullptr);  // retained by the timer
    EXPECT_EQ(timer->getSprite()->getContentSize(), Size(64, 64));
    timer->release();
}

TEST_F(ProgressTimerTest, ProgressActionsDriveAndClampThePercentage) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("bar.png"));
    scene->addChild(timer);
    testing::step();

    // Runs 0 to 80 over 0.5 s, so 0.25 s gives 40 and the next 15 frames reach 80 exactly.
    timer->runAction(engine::ProgressFromTo::create(0.5f, 0, 80));
    testing::runFrames(16);  // first tick at elapsed 0, then 15 frames = 0.25 s
    EXPECT_NEAR(timer->getPercentage(), 40, 0.01);
    testing::runFrames(15);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);

    // Starts from the current 80 and aims at 150; the timer's own clamp stops the value at 100.
    timer->runAction(engine::ProgressTo::create(0.25f, 150));
    testing::runFor(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

TEST(ClippingNodeTest, StencilIsRetainedButNotAChild) {
    testing::Harness harness;
    engine::Node* stencil = engine::Node::create();
    engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
    clipper->retain();
    testing::drainPool();
    ASSERT_EQ(clipper->getStencil(), stencil);
    // The drain took the creation reference, so the one left belongs to the clipper.
    EXPECT_EQ(stencil->getReferenceCount(), 1u);
    EXPECT_TRUE(clipper->getChildren().empty());
    EXPECT_EQ(stencil->getParent(), nullptr);
    // This gives up the clipper's reference, the last one counted above, so stencil must not be
    // used after it.
    clipper->setStencil(nullptr);
    EXPECT_EQ(clipper->getStencil(), nullptr);
    clipper->release();
}

}  // namespace
