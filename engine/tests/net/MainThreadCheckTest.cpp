/*
 * Checks the guard that keeps engine calls on one thread: first that the query tells the test's
 * thread from another, then that seven engine calls abort when made elsewhere. Each call is held
 * as a closure and run on a short-lived thread inside a death-test child, so the abort leaves this
 * process alive. The objects are built beforehand on the main thread, and the last calls reuse two
 * of the guarded operations there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/base/MainThread.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Director;
using engine::Node;

// Joins before returning, so a call may capture locals by reference and its writes can be read
// afterwards without a lock.
void onAnotherThread(const std::function<void()>& call) { std::thread(call).join(); }

TEST(MainThreadCheckTest, OnlyTheLoadingThreadIsTheMainThread) {
    EXPECT_TRUE(engine::isMainThread());
    bool other = true;
    onAnotherThread([&] { other = engine::isMainThread(); });
    EXPECT_FALSE(other);
}

TEST(MainThreadCheckTest, AnEngineCallFromAnotherThreadLogsTheFunctionAndAborts) {
    // A fresh process for each case: the calls are made while a test harness's threads may run.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test again from its start in each child, so the closures below
    // point at objects that the child built itself.
    engine::testing::Harness harness;
    engine::Scene* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    engine::testing::step();
    Node* node = Node::create();
    scene->addChild(node);
    Node* child = Node::create();
    auto* action = engine::DelayTime::create(1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
    engine::Scene* next = engine::Scene::create();

    struct Case {
        const char* function;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"engine::Ref::retain", [=] { node->retain(); }},
        {"engine::Ref::release", [=] { node->release(); }},
        {"engine::Node::addChild", [=] { node->addChild(child); }},
        {"engine::Scheduler::addTimer", [=] { node->schedule([](float) {}, 1.0f, "tick"); }},
        {"engine::ActionManager::addAction", [=] { node->runAction(action); }},
        {"engine::EventDispatcher::addEventListenerWithFixedPriority",
         [=] { Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1); }},
        {"engine::Director::request", [=] { Director::getInstance()->replaceScene(next); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        // The name serves as a regular expression; the escaped parentheses around .* accept
        // whatever parameter list the log prints after it.
        EXPECT_DEATH(onAnotherThread(c.call), std::string(c.function) + R"(\(.*\) called off the main thread; aborting)");
    }
    // The same calls on the main thread go through.
    node->addChild(child);
    node->runAction(action);
    EXPECT_EQ(child->getParent(), node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

}  // namespace
