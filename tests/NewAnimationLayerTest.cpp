/*
 * Checks a layout node that runs an animation by itself once it is in the running scene. Entering
 * the scene loads the animation file, plays the opening section and then stays in the loop
 * section. The file therefore has to be written before the node is shown. Leaving and entering
 * again must discard the old animation and begin a new one.
 */
#include <gtest/gtest.h>

#include "Classes/NewAnimationLayer.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "tests/TestResourceFiles.h"
#include "tests/WidgetFixture.h"

namespace {

namespace testing = engine::testing;

constexpr const char* kHolderLayout =
    R"({ "format": 1, "root": { "class": "Node", "children": [ { "class": "NewAnimation", "name": "mark" } ] } })";

class NewAnimationLayerTest : public kivtest::WidgetFixture {
protected:
    // The opening lasts 0.5 s and one pass of the loop 1.0 s. The waits in the tests are chosen
    // around these two numbers.
    void writeAnimation() {
        kivtest::writeFile(harness.resourcePath(), NewAnimationLayer::kAnimationFile,
                           R"({ "format": 1, "size": [80, 40], "fps": 30, "images": ["new.png"],
                                "sections": [ { "name": "motion_start", "duration": 0.5 },
                                              { "name": "loop", "duration": 1.0 } ] })");
    }

    // The layout's node, in the running scene.
    NewAnimationLayer* showMark() {
        // A null result means that the layout could not be read, did not have exactly one child,
        // or produced a child of another class.
        engine::Node* holder = readText(kHolderLayout);
        if (holder == nullptr || holder->getChildren().size() != 1) return nullptr;
        // Adding the holder to the running scene makes the mark enter, and that starts its
        // animation.
        scene->addChild(holder);
        return dynamic_cast<NewAnimationLayer*>(holder->getChildren()[0]);
    }
};

TEST_F(NewAnimationLayerTest, PlaysTheOpeningThenLoops) {
    writeAnimation();
    NewAnimationLayer* mark = showMark();
    ASSERT_NE(mark, nullptr);
    engine::SamNode* animation = mark->getAnimationNode();
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getParent(), mark);
    EXPECT_EQ(animation->getListener(), mark);
    EXPECT_EQ(animation->getCurrentSectionName(), "motion_start");

    // After 0.4 s the opening still runs, and at 0.6 s it has ended. The last wait reaches 3.1 s,
    // which takes the loop past two full passes.
    testing::runFor(0.4f);
    EXPECT_EQ(animation->getCurrentSectionName(), "motion_start");
    testing::runFor(0.2f);
    EXPECT_EQ(animation->getCurrentSectionName(), "loop");
    testing::runFor(2.5f);  // the loop keeps looping and never returns to the opening
    EXPECT_EQ(animation->getCurrentSectionName(), "loop");
    EXPECT_TRUE(animation->isPlaying());
}

TEST_F(NewAnimationLayerTest, EveryEntryStartsAFreshAnimation) {
    writeAnimation();
    NewAnimationLayer* mark = showMark();
    ASSERT_NE(mark, nullptr);
    // Runs into the loop first, so that finding "motion_start" later proves a restart.
    testing::runFor(0.6f);
    engine::SamNode* first = mark->getAnimationNode();
    ASSERT_NE(first, nullptr);
    // Keeps the old animation alive after the mark drops it. Otherwise the checks below would read
    // freed memory, and a new object at the same address could pass for the old one.
    first->retain();

    engine::Node* holder = mark->getParent();
    // Taking the holder out of the scene could release its last reference, so it is held until it
    // has been added again.
    holder->retain();
    holder->removeFromParent();
    scene->addChild(holder);
    holder->release();

    engine::SamNode* second = mark->getAnimationNode();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    // The old animation must let go of the mark as its listener, or it could still call back into
    // it.
    EXPECT_EQ(first->getListener(), nullptr);
    EXPECT_EQ(mark->getChildren().size(), 1u);
    EXPECT_EQ(second->getCurrentSectionName(), "motion_start");
    first->release();
}

TEST_F(NewAnimationLayerTest, AMissingFileLeavesTheMarkEmpty) {
    // No animation file was written here. The mark is still created, and the waiting below shows
    // that it does not fill in later either.
    NewAnimationLayer* mark = showMark();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getAnimationNode(), nullptr);
    EXPECT_TRUE(mark->getChildren().empty());
    EXPECT_TRUE(testing::logs().contains("sam/new_animation/frame_new.sam NO"));
    testing::runFor(1.0f);
    EXPECT_TRUE(mark->getChildren().empty());
}

}  // namespace
