/*
 * Checks from which frame a timer's time starts to count, with the Director driving the Scheduler
 * through whole frames. One test arms its timer inside a scene's entry hook, the other between two
 * frames. Both callbacks note the Director's frame number, which is then compared with the number
 * at arming.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Director;

// A scene that arms a timer in its entry hook, which the Director calls in step 5.
class ArmingScene : public engine::Scene {
public:
    void onEnter() override {
        engine::Scene::onEnter();
        enteredInFrame = Director::getInstance()->getTotalFrames();
        // Interval, repeat and delay are all 0, which asks for one call, so a second entry in
        // firedInFrames would mean an unwanted repeat.
        Director::getInstance()->getScheduler()->schedule(
            [this](float) { firedInFrames.push_back(Director::getInstance()->getTotalFrames()); }, this, 0, 0, 0,
            false, "armed");
    }
    std::uint64_t enteredInFrame = 0;
    std::vector<std::uint64_t> firedInFrames;
};

TEST(SchedulerFrameTest, ATimerArmedInStepFiveCountsFromTheNextFrame) {
    engine::testing::Harness harness;
    auto* scene = engine::create<ArmingScene>();
    Director::getInstance()->runWithScene(scene);
    engine::testing::runFrames(3);
    ASSERT_EQ(scene->enteredInFrame, 1u);
    EXPECT_EQ(scene->firedInFrames, (std::vector<std::uint64_t>{2}));
}

TEST(SchedulerFrameTest, ATimerArmedBetweenFramesReachesHalfASecondAfterThirtyFrames) {
    engine::testing::Harness harness;
    engine::testing::runFrames(2);
    int owner = 0;
    std::uint64_t firedInFrame = 0;
    const std::uint64_t armedAfter = Director::getInstance()->getTotalFrames();
    Director::getInstance()->getScheduler()->scheduleOnce(
        [&](float) { firedInFrame = Director::getInstance()->getTotalFrames(); }, &owner, 0.5f, "once");
    engine::testing::runFrames(29);
    EXPECT_EQ(firedInFrame, 0u);
    engine::testing::step();
    EXPECT_EQ(firedInFrame, armedAfter + 30);
    // The callback holds references to locals, and the harness, declared first, outlives them, so
    // a timer left over after a failed expectation must go here.
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(&owner);
}

}  // namespace
