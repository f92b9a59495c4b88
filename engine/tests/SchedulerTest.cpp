#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"

namespace {

using engine::kRepeatForever;
using engine::Scheduler;

// Updates are numbered from 1, one per frame. Each frame begins before its update, the way the
// Director's step 1 begins it, and everything in these tests is scheduled in a frame before its
// update unless said otherwise, so update 1 is the frame of scheduling and counts no time.
class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() { scheduler->beginFrame(); }
    ~SchedulerTest() override { scheduler->release(); }

    // Runs `count` updates of dt, numbering them on from the previous call; the frame after the
    // last one has begun when it returns.
    void run(int count, float dt) {
        for (int i = 0; i < count; ++i) {
            ++updateNumber;
            scheduler->update(dt);
            scheduler->beginFrame();
        }
    }

    Scheduler* scheduler = new Scheduler();
    int updateNumber = 0;
    int owner = 0;  // a plain target, identified by its address
};

TEST_F(SchedulerTest, FiresInTheExpectedUpdates) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        float dt;
        int updates;
        std::vector<int> firing;
    };
    const std::vector<Case> cases = {
        {"interval 0 is every frame, from the next one", 0, kRepeatForever, 0, 1.0f / 60, 5, {2, 3, 4, 5}},
        {"thirty frames of 1/60 reach 0.5 s exactly", 0.5f, kRepeatForever, 0, 1.0f / 60, 62, {31, 61}},
        {"0.3 s reached by three frames of 0.1 s, within 1 us", 0.3f, kRepeatForever, 0, 0.1f, 7, {4, 7}},
        {"a one-shot by delay", 0, 0, 0.5f, 1.0f / 60, 100, {31}},
        {"a one-shot without delay waits one interval", 0.2f, 0, 0, 0.1f, 10, {3}},
        {"delay first, then the interval, repeat + 1 calls", 0.1f, 2, 0.25f, 0.05f, 20, {6, 8, 10}},
        {"interval 0 with one repeat", 0, 1, 0, 0.1f, 6, {2, 3}},
        {"overrun carries into the next period", 0.25f, kRepeatForever, 0, 0.1f, 9, {4, 6, 9}},
        {"at most once per update, carry capped at one interval", 0.1f, kRepeatForever, 0, 0.35f, 5, {2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scheduler->unscheduleAll();
        updateNumber = 0;
        std::vector<int> firing;
        scheduler->schedule([&](float) { firing.push_back(updateNumber); }, &owner, c.interval, c.repeat, c.delay, false,
                            "timer");
        run(c.updates, c.dt);
        EXPECT_EQ(firing, c.firing);
        EXPECT_EQ(scheduler->isScheduled("timer", &owner), c.repeat == kRepeatForever);
    }
}

TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsPreviousCall) {
    std::vector<float> timerArguments;
    std::vector<float> updateArguments;
    scheduler->schedule([&](float dt) { timerArguments.push_back(dt); }, &owner, 0.25f, false, "timer");
    scheduler->scheduleUpdate([&](float dt) { updateArguments.push_back(dt); }, &owner, 0, false);
    run(9, 0.1f);

    // Calls in updates 4, 6 and 9: 0.3 s since scheduling (update 1 does not count), then 0.2
    // and 0.3 s since the previous call.
    ASSERT_EQ(timerArguments.size(), 3u);
    EXPECT_NEAR(timerArguments[0], 0.3f, 1e-5);
    EXPECT_NEAR(timerArguments[1], 0.2f, 1e-5);
    EXPECT_NEAR(timerArguments[2], 0.3f, 1e-5);
    EXPECT_EQ(updateArguments, std::vector<float>(8, 0.1f));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersInSchedulingOrder) {
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0, d = 0;
    scheduler->schedule([&](float) { order.push_back("timer a"); }, &a, 0, false, "t");
    scheduler->scheduleUpdate([&](float) { order.push_back("update b 5"); }, &b, 5, false);
    scheduler->schedule([&](float) { order.push_back("timer c"); }, &c, 0, false, "t");
    scheduler->scheduleUpdate([&](float) { order.push_back("update c 0"); }, &c, 0, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("update d -1"); }, &d, -1, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("update a 0"); }, &a, 0, false);
    scheduler->schedule([&](float) { order.push_back("timer b"); }, &b, 0, false, "t");
    run(2, 1.0f / 60);

    EXPECT_EQ(order, (std::vector<std::string>{"update d -1", "update c 0", "update a 0", "update b 5", "timer a",
                                               "timer c", "timer b"}));
}

TEST_F(SchedulerTest, ReschedulingFromOutsideReplacesTheTimerWhole) {
    std::vector<std::string> calls;
    scheduler->schedule([&](float) { calls.push_back("old@" + std::to_string(updateNumber)); }, &owner, 0.1f, false,
                        "poll");
    run(2, 0.05f);  // half way to the old timer's first call
    scheduler->schedule([&](float) { calls.push_back("new@" + std::to_string(updateNumber)); }, &owner, 0.2f, 0, 0,
                        false, "poll");
    run(8, 0.05f);

    // Update 3 is the frame of re-scheduling; from update 4 on the new interval and repeat count
    // hold, with time restarted at 0: one call after four updates, and no second timer.
    EXPECT_EQ(calls, (std::vector<std::string>{"new@7"}));
    EXPECT_FALSE(scheduler->isScheduled("poll", &owner));
}

TEST_F(SchedulerTest, OneShotReschedulingItselfFromItsCallbackKeepsTheNewTimer) {
    std::vector<std::string> calls;
    scheduler->scheduleOnce(
        [&](float) {
            calls.push_back("first@" + std::to_string(updateNumber));
            scheduler->scheduleOnce([&](float) { calls.push_back("again@" + std::to_string(updateNumber)); }, &owner,
                                    0.2f, "retry");
        },
        &owner, 0.1f, "retry");
    run(8, 0.1f);

    // Re-armed inside update 2: its time counts from update 3.
    EXPECT_EQ(calls, (std::vector<std::string>{"first@2", "again@4"}));
    EXPECT_FALSE(scheduler->isScheduled("retry", &owner));
}

TEST_F(SchedulerTest, PeriodicTimerReArmedInItsCallbackKeepsItsRhythm) {
    std::vector<int> firing;
    std::function<void(float)> rearm = [&](float) {
        firing.push_back(updateNumber);
        scheduler->scheduleOnce(rearm, &owner, 0.5f, "tick");
    };
    scheduler->scheduleOnce(rearm, &owner, 0.5f, "tick");
    run(92, 1.0f / 60);
    EXPECT_EQ(firing, (std::vector<int>{31, 61, 91}));
}

TEST_F(SchedulerTest, UnscheduledTimersNeverFireAgainEvenLaterInTheSameUpdate) {
    std::vector<std::string> calls;
    int other = 0;
    int selfCalls = 0;
    scheduler->schedule(
        [&](float) {
            calls.push_back("self");
            if (++selfCalls == 2) scheduler->unschedule("self", &owner);
        },
        &owner, 0, false, "self");
    // The per-frame update runs first and removes a timer that is due in the same update.
    scheduler->scheduleUpdate(
        [&](float) {
            if (updateNumber == 3) scheduler->unscheduleAllForTarget(&other);
        },
        &owner, 0, false);
    scheduler->schedule([&](float) { calls.push_back("other"); }, &other, 0, false, "other");
    run(5, 0.1f);

    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other", "self"}));
    EXPECT_FALSE(scheduler->isScheduled("self", &owner));
    EXPECT_FALSE(scheduler->isScheduled("other", &other));
}

class SelfDestroyingTarget : public engine::Ref {
public:
    explicit SelfDestroyingTarget(std::vector<std::string>& journal) : journal_(journal) {}
    ~SelfDestroyingTarget() override { journal_.push_back("destroyed"); }

    void onFirst(float) {
        journal_.push_back("first");
        release();  // the last reference: the object is gone when this returns
    }
    void onSecond(float) { journal_.push_back("second"); }

private:
    std::vector<std::string>& journal_;
};

TEST_F(SchedulerTest, TargetDestroyedInsideItsCallbackIsForgotten) {
    std::vector<std::string> journal;
    auto* target = new SelfDestroyingTarget(journal);
    scheduler->schedule(static_cast<engine::SEL_SCHEDULE>(&SelfDestroyingTarget::onFirst), target, 0.1f, false);
    scheduler->schedule(static_cast<engine::SEL_SCHEDULE>(&SelfDestroyingTarget::onSecond), target, 0.1f, false);
    run(4, 0.1f);

    // Both were due in update 2; the second died with its target.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "destroyed"}));
    EXPECT_FALSE(scheduler->isScheduled(static_cast<engine::SEL_SCHEDULE>(&SelfDestroyingTarget::onSecond), target));
}

TEST_F(SchedulerTest, MemberTimersAreKeyedByTheMemberFunction) {
    std::vector<std::string> journal;
    auto* target = new SelfDestroyingTarget(journal);
    const auto second = static_cast<engine::SEL_SCHEDULE>(&SelfDestroyingTarget::onSecond);
    scheduler->schedule(second, target, 0.1f, false);
    scheduler->schedule(second, target, 0.3f, 0, 0, false);  // replaces: one call after 0.3 s
    EXPECT_TRUE(scheduler->isScheduled(second, target));
    run(6, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(scheduler->isScheduled(second, target));

    scheduler->schedule(second, target, 0.1f, false);
    target->release();  // the destructor forgets every timer of the object
    EXPECT_FALSE(scheduler->isScheduled(second, target));
    run(3, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "destroyed"}));
}

TEST_F(SchedulerTest, PausedTimeDoesNotCount) {
    std::vector<int> firing;
    scheduler->schedule([&](float) { firing.push_back(updateNumber); }, &owner, 0.5f, false, "timer");
    run(11, 0.05f);  // 0.5 s counted by update 11: fires there
    run(5, 0.05f);   // 0.25 s towards the next call
    scheduler->pauseTarget(&owner);
    EXPECT_TRUE(scheduler->isTargetPaused(&owner));
    run(40, 0.05f);
    scheduler->resumeTarget(&owner);
    EXPECT_FALSE(scheduler->isTargetPaused(&owner));
    run(10, 0.05f);

    EXPECT_EQ(firing, (std::vector<int>{11, 61}));
}

TEST_F(SchedulerTest, PausedFlagAppliesOnlyToTheTargetsFirstEntry) {
    int calls = 0;
    scheduler->schedule([&](float) { ++calls; }, &owner, 0, true, "first");
    scheduler->schedule([&](float) { ++calls; }, &owner, 0, false, "second");  // follows the paused target
    scheduler->scheduleUpdate([&](float) { ++calls; }, &owner, 0, false);
    run(3, 0.1f);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(scheduler->isTargetPaused(&owner));

    scheduler->resumeTarget(&owner);
    run(1, 0.1f);
    EXPECT_EQ(calls, 3);

    // Once every timer is gone the target has no entry: the next schedule's flag counts again.
    scheduler->unscheduleAllForTarget(&owner);
    scheduler->schedule([&](float) { ++calls; }, &owner, 0, true, "third");
    EXPECT_TRUE(scheduler->isTargetPaused(&owner));
}

TEST_F(SchedulerTest, WorkScheduledInsideAnUpdateCountsFromTheNextOne) {
    std::vector<std::string> calls;
    scheduler->scheduleUpdate(
        [&](float) {
            if (updateNumber != 2) return;
            scheduler->schedule([&](float) { calls.push_back("timer@" + std::to_string(updateNumber)); }, &owner,
                                0.1f, 0, 0, false, "late");
            int* other = &updateNumber;
            scheduler->scheduleUpdate([&](float) { calls.push_back("update@" + std::to_string(updateNumber)); },
                                      other, -5, false);
        },
        &owner, 0, false);
    run(4, 0.1f);

    EXPECT_EQ(calls, (std::vector<std::string>{"update@3", "timer@3", "update@4"}));
}

TEST_F(SchedulerTest, ScheduledAfterTheFramesUpdateCountsFromTheNextFrame) {
    // As from a scene's entry hook in step 5: the frame's update is over, so the coming update
    // is the next frame's and counts.
    std::vector<int> firing;
    run(1, 0.1f);
    scheduler->update(0.1f);  // update 2 with no frame begun after it
    updateNumber = 2;
    scheduler->schedule([&](float) { firing.push_back(updateNumber); }, &owner, 0.2f, kRepeatForever, 0, false,
                        "timer");
    run(4, 0.1f);
    EXPECT_EQ(firing, (std::vector<int>{4, 6}));
}

}  // namespace
