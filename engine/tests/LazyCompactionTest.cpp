// Removed timers and actions are flagged and dropped in batches, which moves the survivors:
// what survives must still answer for its own target afterwards, and what is removed during a
// pass must be gone at once for every question asked about it.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Node;
namespace testing = engine::testing;

TEST(LazyCompactionTest, TimersThatOutliveACompactionStillAnswerForTheirTarget) {
    auto* scheduler = new engine::Scheduler();
    std::array<int, 6> targets{};
    std::array<int, 6> calls{};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        scheduler->schedule([&calls, i](float) { ++calls[i]; }, &targets[i], 0, false, "tick");
    }
    // Four of six removed: more than half, so the list is compacted and the last two move.
    for (std::size_t i = 0; i < 4; ++i) scheduler->unscheduleAllForTarget(&targets[i]);
    scheduler->pauseTarget(&targets[4]);
    scheduler->update(0.1f);  // scheduled between frames: the coming update counts
    EXPECT_EQ(calls, (std::array<int, 6>{0, 0, 0, 0, 0, 1}));
    EXPECT_TRUE(scheduler->isScheduled("tick", &targets[4]));
    EXPECT_FALSE(scheduler->isScheduled("tick", &targets[0]));

    scheduler->unschedule("tick", &targets[5]);
    scheduler->resumeTarget(&targets[4]);
    // Replacing the moved timer leaves one timer, not two.
    scheduler->schedule([&calls](float) { calls[4] += 10; }, &targets[4], 0, false, "tick");
    scheduler->update(0.1f);
    EXPECT_EQ(calls, (std::array<int, 6>{0, 0, 0, 0, 10, 1}));
    scheduler->release();
}

class LazyActionCompactionTest : public ::testing::Test {
protected:
    LazyActionCompactionTest() {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
    }

    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }

    testing::Harness harness;
    engine::Scene* scene = nullptr;
};

TEST_F(LazyActionCompactionTest, ActionsThatOutliveACompactionStillAnswerForTheirTarget) {
    constexpr int kTag = 4;
    std::vector<Node*> nodes;
    std::vector<engine::Action*> moves;
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(addNode());
        engine::Action* move = engine::MoveBy::create(1.0f, engine::Vec2(60, 0));
        move->setTag(kTag);
        moves.push_back(nodes.back()->runAction(move));
    }
    for (int i = 0; i < 4; ++i) nodes[i]->stopAllActions();
    nodes[4]->pause();
    testing::runFrames(31);  // the first tick at elapsed 0, then thirty frames of 1/60 s

    EXPECT_EQ(nodes[4]->getActionByTag(kTag), moves[4]);
    EXPECT_EQ(nodes[5]->getActionByTag(kTag), moves[5]);
    EXPECT_EQ(nodes[0]->getActionByTag(kTag), nullptr);
    EXPECT_FLOAT_EQ(nodes[4]->getPositionX(), 0.0f);
    EXPECT_NEAR(nodes[5]->getPositionX(), 30.0f, 0.01f);

    nodes[5]->stopActionByTag(kTag);
    nodes[4]->resume();
    testing::runFrames(31);
    EXPECT_NEAR(nodes[4]->getPositionX(), 30.0f, 0.01f);
    EXPECT_NEAR(nodes[5]->getPositionX(), 30.0f, 0.01f);
    EXPECT_EQ(nodes[5]->getNumberOfRunningActions(), 0u);
}

TEST_F(LazyActionCompactionTest, AnActionStoppedDuringThePassIsGoneAtOnce) {
    Node* node = addNode();
    auto* waiting = engine::DelayTime::create(1.0f);
    waiting->setTag(9);
    waiting->retain();  // kept by the test: it is run again after the manager let go of it
    std::size_t countInside = 99;
    engine::Action* taggedInside = waiting;
    node->runAction(engine::Sequence::create(engine::CallFunc::create([&] {
        node->stopAction(waiting);
        countInside = node->getNumberOfRunningActions();
        taggedInside = node->getActionByTag(9);
    }), engine::DelayTime::create(0.1f)));
    node->runAction(waiting);
    testing::step();

    EXPECT_EQ(countInside, 1u);  // the sequence itself
    EXPECT_EQ(taggedInside, nullptr);
    EXPECT_EQ(waiting->getTarget(), nullptr);
    // The same instance may run again at once, here even on the node it was stopped on.
    node->runAction(waiting);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    testing::runFrames(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    waiting->release();
}

}  // namespace
