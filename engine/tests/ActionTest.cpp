/*
 * Drives actions on nodes frame by frame and checks when their steps run, when they end and what
 * they leave behind. Steps write journal entries that carry a frame number, so a test can compare
 * a whole run with a list of strings. The fixture starts a scene with one node; tests call
 * runAction, usually between frames, and then advance time with step or runFrames. An action run
 * between frames gets its first tick in the next frame at elapsed 0, so a duration of n frames
 * ends in frame n + 1. Many of the frame counts below include that extra tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Create.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/LogCapture.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Director;
using engine::FiniteTimeAction;
using engine::Node;
using engine::Sequence;
using Journal = std::vector<std::string>;
namespace testing = engine::testing;

// Between frames this is the number of the frame just ended; inside a callback it is that of the
// frame in progress.
std::uint64_t frame() { return Director::getInstance()->getTotalFrames(); }

// Turns "opened start" in frame 31 into "opened start@31", the form the expected journals are
// written in.
std::string at(const std::string& what) { return what + "@" + std::to_string(frame()); }

// A zero-duration action of the game's own kind: a direct FiniteTimeAction subclass that
// journals its calls with the frame they happen in.
class Handler : public FiniteTimeAction {
public:
    // Keeps a pointer to the journal, not a copy, so the journal must outlive the action.
    bool init(Journal* journal, const std::string& name) {
        journal_ = journal;
        name_ = name;
        return true;
    }
    // The base class sets up the target first; the entry is written once the action has started.
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        journal_->push_back(at(name_ + " start"));
    }
    // Three characters are enough for the progress: 1 prints as "1.000000" and is cut to "1.0".
    void update(float t) override { journal_->push_back(at(name_ + " update " + std::to_string(t).substr(0, 3))); }
    // The entry is written before the base class stops the action, so it marks the moment the call
    // arrives.
    void stop() override {
        journal_->push_back(at(name_ + " stop"));
        FiniteTimeAction::stop();
    }

private:
    Journal* journal_ = nullptr;
    std::string name_;
};

// Passes the journal by address, because the handler keeps writing to the caller's own list.
Handler* handler(Journal& journal, const std::string& name) { return engine::create<Handler>(&journal, name); }

// The closure holds the journal by reference and the text by value: the journal must outlive the
// action, while the text may be a temporary.
CallFunc* note(Journal& journal, const std::string& what) {
    return CallFunc::create([&journal, what] { journal.push_back(at(what)); });
}

// Reports its own destruction through a flag of the test, which lets a test see when the last
// reference is gone without touching the node afterwards. The flag must outlive the node.
class DyingNode : public Node {
public:
    bool init(bool* destroyed) {
        destroyed_ = destroyed;
        return Node::init();
    }
    ~DyingNode() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

// A node that is also a ProgressTarget and simply stores the percentage, so progress actions can
// be tested without a drawn bar. The value is kept as given, without clamping.
class ProgressNode : public Node, public engine::ProgressTarget {
public:
    bool init() { return Node::init(); }
    void setPercentage(float percentage) override { percentage_ = percentage; }
    float getPercentage() const override { return percentage_; }

private:
    float percentage_ = 0;
};

// Looks for the text anywhere in the captured lines. Lines from earlier steps count too, so clear
// the capture before the call whose message is wanted.
bool logged(const std::string& text) {
    for (const auto& line : engine::LogCapture::getInstance().lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// Gives each test a running scene with one node in it. The step after runWithScene completes a
// frame before the node is added, so the tests begin between frames with the node already in the
// scene.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() {
        scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
        testing::step();
        node = Node::create();
        scene->addChild(node);
    }

    // As a member, the harness is built before the constructor body uses the Director, and as the
    // first member it is destroyed after the others.
    testing::Harness harness;
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

// Checks the exact frames of three handlers placed among delays. Two of them follow the same delay
// directly and must both run in one frame, with the first one stopped before the second starts.
TEST_F(ActionTest, RecordLikeChainRunsEachHandlerInItsFrame) {
    Journal journal;
    Handler* opened = handler(journal, "opened");
    Handler* played = handler(journal, "played");
    Handler* closed = handler(journal, "closed");
    Sequence* chain = Sequence::create(DelayTime::create(0.5f), opened, DelayTime::create(0.25f), played, closed,
                                       DelayTime::create(0.25f));
    EXPECT_FLOAT_EQ(chain->getDuration(), 1.0f);
    // The test reads the chain after it has finished, when the node no longer runs it, so it needs
    // a reference of its own until the release at the end.
    chain->retain();
    const std::uint64_t runFrame = frame();
    node->runAction(chain);

    // First tick at elapsed 0 in the next frame; time counts from the frame after it.
    testing::runFrames(61);
    // Frame offsets come from the delays: 0.5 s is 30 frames and the first tick adds one, giving
    // 31. Another 0.25 s adds 15, giving 46. The full second ends at 61, the number of frames run
    // above.
    const auto f = [&](int offset) { return std::to_string(runFrame + offset); };
    EXPECT_EQ(journal, (Journal{"opened start@" + f(31), "opened update 1.0@" + f(31), "opened stop@" + f(31),
                                "played start@" + f(46), "played update 1.0@" + f(46), "played stop@" + f(46),
                                "closed start@" + f(46), "closed update 1.0@" + f(46), "closed stop@" + f(46)}));
    // The sum of the delays has passed exactly in the last of those frames.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The given instances ran, not copies.
    EXPECT_EQ(chain->getActions()[1], opened);
    EXPECT_EQ(chain->getActions()[3], played);
    chain->release();
}

TEST_F(ActionTest, ChainEndsInTheFrameItsDurationIsUsedUp) {
    node->runAction(Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f)));
    // The first tick and 29 counted frames make 29/60 s, one frame short of the 0.5 s total.
    testing::runFrames(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    testing::step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Rounding errors add up over long chains and many short steps. The test checks that they neither
// delay the last step by a frame nor bring it forward by one, with even and with uneven frames.
TEST_F(ActionTest, LongChainsRunTheirLastStepInTheFrameTheyAreDue) {
    struct Chain {
        const char* name;
        // A factory instead of a finished action, because each framing needs a fresh instance with
        // its own counter bound to the call.
        std::function<FiniteTimeAction*(std::function<void()> call)> make;
        int expectedCalls;
    };
    // Builds a flat sequence of equal delays with the call as its last step. The null entries only
    // reserve the places and are replaced before the sequence is created.
    auto delays = [](int count, double each, std::function<void()> call) {
        std::vector<FiniteTimeAction*> steps(static_cast<std::size_t>(count), nullptr);
        for (auto& step : steps) step = DelayTime::create(each);
        steps.push_back(CallFunc::create(std::move(call)));
        return Sequence::create(steps);
    };
    // The totals are 32.1 s, 33.48 s, 100 s and 130 s. A repeated chain makes its call once per
    // round, so the expected number of calls equals the number of rounds.
    const std::vector<Chain> chains = {
        {"two long delays, then a call",
         [](auto call) { return Sequence::create(DelayTime::create(12.4), DelayTime::create(19.7), CallFunc::create(call)); },
         1},
        {"a repeated delay and call",
         [](auto call) { return engine::Repeat::create(Sequence::create(DelayTime::create(0.18), CallFunc::create(call)), 186); },
         186},
        {"2,000 delays, then a call", [&](auto call) { return delays(2000, 0.05, call); }, 1},
        {"10,000 short steps",
         [](auto call) { return engine::Repeat::create(Sequence::create(DelayTime::create(0.013), CallFunc::create(call)), 10000); },
         10000},
    };
    struct Frames {
        const char* name;
        std::vector<float> pattern;  // repeated
    };
    // The uneven frames range from 0.0059 s to 0.047 s. Against steps of 0.013 s, a short frame
    // may finish no step at all, while the longest one covers more than three.
    const std::vector<Frames> framings = {
        {"frames of 1/60 s", {testing::kFrameTime}},
        {"uneven frames", {0.0123f, 0.0311f, 0.0167f, 0.047f, 0.0059f, 0.0201f}},
    };
    for (const Chain& chain : chains) {
        for (const Frames& frames : framings) {
            SCOPED_TRACE(std::string(chain.name) + ", " + frames.name);
            int calls = 0;
            FiniteTimeAction* action = chain.make([&] { ++calls; });
            const double duration = action->getDuration();
            node->runAction(action);
            testing::step();  // the first tick, at elapsed 0
            // Summed as the action sums its frames, so the frame in which it is due is exact.
            double elapsed = 0;
            double elapsedBeforeLastFrame = 0;
            int callsBeforeLastFrame = 0;
            // The limit of one second past the duration ends the loop if the action does not
            // finish, so that such a run fails in the checks below instead of hanging.
            for (std::size_t i = 0; node->getNumberOfRunningActions() > 0 && elapsed < duration + 1; ++i) {
                const float dt = frames.pattern[i % frames.pattern.size()];
                // Time and calls are saved before the step, so after the loop they describe the
                // state just before the final frame.
                elapsedBeforeLastFrame = elapsed;
                callsBeforeLastFrame = calls;
                elapsed += dt;
                testing::step(dt);
            }
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(calls, chain.expectedCalls);
            // With the total reached by now, a smaller count before the last frame proves that the
            // final call came in that frame and not earlier.
            EXPECT_LT(callsBeforeLastFrame, chain.expectedCalls);
            // These two bounds pin the end to one frame: with the tolerance added, the time after
            // the last frame reaches the duration, and the time before it does not.
            EXPECT_GE(elapsed + FiniteTimeAction::kDueTolerance, duration);
            EXPECT_LT(elapsedBeforeLastFrame + FiniteTimeAction::kDueTolerance, duration);
        }
    }
}

// The calls are due 0.1, 0.3 and 0.4 s after the first tick. Frames longer than a delay show
// whether the time left over from one child is passed on to the next.
TEST_F(ActionTest, SequenceCarriesExcessTimeAndRunsEveryChildDueInOneTick) {
    struct Case {
        const char* name;
        float dt;
        Journal expected;  // offsets from the frame of the first tick
    };
    // With frames of 0.35 s, the first counted one passes 0.1 and 0.3, and the second, at 0.7,
    // passes 0.4. With 0.15 s the times are 0.15, 0.30 and 0.45, one call in each. If the 0.05 s
    // left after "a" were lost, "b" would move to the third frame.
    const std::vector<Case> cases = {
        {"all due in the first counted frame, in order", 0.5f, {"a@1", "b@1", "end@1"}},
        {"two due in one frame, the last one later", 0.35f, {"a@1", "b@1", "end@2"}},
        {"the excess of one child goes to the next", 0.15f, {"a@1", "b@2", "end@3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        std::uint64_t firstTick = 0;
        // The leading call has no duration, so it runs in the first tick and records the frame
        // from which the other entries are counted.
        node->runAction(Sequence::create(CallFunc::create([&] { firstTick = frame(); }), DelayTime::create(0.1f),
                                         CallFunc::create([&] { journal.push_back("a@" + std::to_string(frame() - firstTick)); }),
                                         DelayTime::create(0.2f),
                                         CallFunc::create([&] { journal.push_back("b@" + std::to_string(frame() - firstTick)); }),
                                         DelayTime::create(0.1f),
                                         CallFunc::create([&] { journal.push_back("end@" + std::to_string(frame() - firstTick)); })));
        // Six frames are the first tick and five counted ones, enough even for the shortest frame
        // time, which needs three.
        testing::runFrames(6, c.dt);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(ActionTest, FirstTickDependsOnWhereTheActionWasRun) {
    // Each case runs a one-call action from somewhere and compares the frame of the call with
    // the frame counter at the moment of running it (between frames: the frame just ended).
    struct Case {
        const char* where;
        // Receives the closure that runs the action and decides from where in the frame it is
        // called.
        std::function<void(std::function<void()> run)> during;
        int expectedOffset;
    };
    Node* other = Node::create();
    scene->addChild(other);
    // Both targets stay in the pass, `other` stepped before `node`: an action run on `node`
    // from one of other's actions is then met later in the same pass.
    other->runAction(DelayTime::create(100));
    node->runAction(DelayTime::create(100));
    engine::Scheduler* scheduler = Director::getInstance()->getScheduler();
    // An offset of 0 means that the action pass of the same frame still picks the action up. From
    // inside an action update it is 1, although the pass has yet to reach the node: a new action
    // waits for the next frame.
    const std::vector<Case> cases = {
        {"main-queue closure (step 2)", [](auto run) { engine::runOnMainThread(run); }, 0},
        {"timer callback (step 4, before the actions)",
         [&](auto run) { scheduler->scheduleOnce([run](float) { run(); }, other, 0, "run"); }, 0},
        {"inside the action update", [&](auto run) { other->runAction(CallFunc::create(run)); }, 1},
        {"between frames", [](auto run) { run(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::uint64_t ranIn = 0;
        std::uint64_t calledIn = 0;
        c.during([&] {
            ranIn = frame();
            // The call has no duration, so the frame it runs in is the frame of the action's first
            // tick.
            node->runAction(CallFunc::create([&] { calledIn = frame(); }));
        });
        testing::runFrames(3);
        // A zero here means that the closure was not run, which would make the comparison below
        // meaningless.
        ASSERT_NE(ranIn, 0u);
        EXPECT_EQ(int(calledIn - ranIn), c.expectedOffset);
    }
}

// Lookup and stop differ when a tag is shared: getActionByTag returns the action that was run
// first, while stopActionByTag removes both actions tagged 7 and leaves the one tagged 8.
TEST_F(ActionTest, StopByTagStopsEveryActionWithThatTag) {
    Journal journal;
    auto tagged = [&](int tag, const std::string& name) {
        auto* action = Sequence::create(DelayTime::create(0.1f), note(journal, name));
        action->setTag(tag);
        node->runAction(action);
        return action;
    };
    Sequence* older = tagged(7, "older");
    tagged(7, "newer");
    tagged(8, "other");
    EXPECT_EQ(node->getActionByTag(7), older);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);

    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Ten frames are more than the seven a 0.1 s delay needs, so a stopped action that was still
    // alive would have left its entry.
    testing::runFrames(10);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].substr(0, 6), "other@");
}

// The running sequence is stopped by one of its own steps. It must not go on to "after" in that
// tick, and the node's other action, which is still waiting, must end as well.
TEST_F(ActionTest, StopAllActionsInsideACallFuncEndsTheSequenceThere) {
    Journal journal;
    node->runAction(Sequence::create(note(journal, "before"), CallFunc::create([&] { node->stopAllActions(); }),
                                     note(journal, "after")));
    node->runAction(Sequence::create(DelayTime::create(0.05f), note(journal, "second action")));
    testing::runFrames(10);

    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].substr(0, 7), "before@");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfInsideASequenceDestroysTheNodeSafely) {
    bool destroyed = false;
    Journal journal;
    auto* doomed = engine::create<DyingNode>(&destroyed);
    scene->addChild(doomed);
    // The step after RemoveSelf must not run: the removal cleans the node up and ends the sequence
    // in the middle of its own update.
    doomed->runAction(Sequence::create(DelayTime::create(0.05f), engine::RemoveSelf::create(), note(journal, "after")));
    // A second target stepped after the doomed one in the same pass.
    node->runAction(Sequence::create(DelayTime::create(0.05f), note(journal, "neighbour")));
    // Draining the pool drops the temporary references, so from here on the node lives only
    // through its parent and its running action, and the flag can show the real moment of
    // destruction.
    testing::drainPool();
    ASSERT_FALSE(destroyed);

    // The delay of 0.05 s is three frames and ends in the fourth, which leaves two frames to
    // spare.
    testing::runFrames(6);
    EXPECT_TRUE(destroyed);
    // Only the fixture's own node is left, and its entry shows that the pass went on past the
    // removed target.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].substr(0, 10), "neighbour@");
}

TEST_F(ActionTest, ManagerRetainsATargetWhileItHasActions) {
    bool destroyed = false;
    auto* loose = engine::create<DyingNode>(&destroyed);  // autoreleased, in no tree
    loose->runAction(DelayTime::create(0.1f));
    loose->onEnter();  // let the action run without a parent
    testing::drainPool();
    EXPECT_FALSE(destroyed);
    // The action lasts 0.1 s and ends in the seventh frame. With it goes the last reference to the
    // node, which no parent holds.
    testing::runFrames(8);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionTest, ActionRunBeforeEntryWaitsForOnEnter) {
    Journal journal;
    Node* pending = Node::create();
    pending->runAction(Sequence::create(note(journal, "start"), DelayTime::create(0.1f), note(journal, "end")));
    // Twenty frames would be enough for the 0.1 s chain, but the node is outside the scene, so the
    // action stays registered and does not even make its first call.
    testing::runFrames(20);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(pending->getNumberOfRunningActions(), 1u);

    const std::uint64_t entered = frame();
    scene->addChild(pending);  // enters between frames
    testing::runFrames(10);
    // Time starts at entry, not when the action was run: the first tick comes one frame after
    // entry, and six more frames make up 0.1 s.
    EXPECT_EQ(journal, (Journal{"start@" + std::to_string(entered + 1), "end@" + std::to_string(entered + 7)}));

    // Paused again on exit: its time stops.
    pending->runAction(Sequence::create(DelayTime::create(0.1f), note(journal, "late")));
    // The false argument leaves the action in place, so the missing third entry comes from the
    // pause and not from a cleanup.
    pending->removeFromParentAndCleanup(false);
    testing::runFrames(20);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ActionTest, RunningAnInstanceThatIsAlreadyRunningIsRefused) {
    Node* second = Node::create();
    scene->addChild(second);
    auto* wait = DelayTime::create(1.0f);
    node->runAction(wait);
    // Drops earlier log lines, so that the message found can only come from the second runAction.
    engine::LogCapture::getInstance().clear();
    second->runAction(wait);

    EXPECT_TRUE(logged("already running"));
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    // The refused call must leave the first run as it was, with its target still set to the first
    // node.
    EXPECT_EQ(wait->getTarget(), node);
}

TEST_F(ActionTest, RepeatRestartsTheSameInstanceAndRepeatForeverNeverEnds) {
    Journal journal;
    Handler* inner = handler(journal, "inner");
    auto* repeat = engine::Repeat::create(inner, 3);
    EXPECT_EQ(repeat->getInnerAction(), inner);
    node->runAction(repeat);
    // The inner action has no duration, so its three rounds fit into a single tick and the repeat
    // ends there too.
    testing::step();
    EXPECT_EQ(journal.size(), 9u);  // three start/update/stop rounds in the first tick
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int calls = 0;
    auto* forever = engine::RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    node->runAction(forever);
    testing::runFrames(31);  // first tick, then 30 frames: 0.5 s
    // Thirty counted frames are 0.5 s, and a round takes 0.1 s, hence five calls. The action still
    // counts as running afterwards and ends only when it is stopped.
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(forever);
    // Twelve frames would cover two more rounds, so an unchanged count shows that the stop took
    // effect.
    testing::runFrames(12);
    EXPECT_EQ(calls, 5);
}

// A spawn lasts as long as its longest child, but the shorter ones act when their own time is up:
// at once, after 6 frames and after 12, counted from the first tick.
TEST_F(ActionTest, SpawnChildrenFinishAtTheirOwnTimes) {
    Journal journal;
    auto* spawn = engine::Spawn::create(note(journal, "at once"),
                                        Sequence::create(DelayTime::create(0.1f), note(journal, "short")),
                                        Sequence::create(DelayTime::create(0.2f), note(journal, "long")));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.2f);
    const std::uint64_t first = frame() + 1;
    node->runAction(spawn);
    testing::runFrames(14);
    EXPECT_EQ(journal, (Journal{"at once@" + std::to_string(first), "short@" + std::to_string(first + 6),
                                "long@" + std::to_string(first + 12)}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Starts from both visibilities, because a blink that simply showed the node when stopped would
// pass with a visible one and fail with a hidden one.
TEST_F(ActionTest, BlinkRestoresTheStartVisibilityWhenStopped) {
    for (bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible);
        node->setVisible(startVisible);
        auto* blink = engine::Blink::create(1.0f, 4);
        node->runAction(blink);
        testing::runFrames(10);
        bool toggled = false;
        // Steps until the node shows the opposite of its start state, so the stop comes at a
        // moment when there is something to restore. Twenty frames are longer than one blink of
        // 0.25 s.
        for (int i = 0; i < 20 && !toggled; ++i) {
            testing::step();
            toggled = node->isVisible() != startVisible;
        }
        EXPECT_TRUE(toggled);
        node->stopAction(blink);
        EXPECT_EQ(node->isVisible(), startVisible);
    }
}

// One table for many kinds of action: each case takes 0.5 s, must not be at its end one frame
// early, and must be there in the frame where the time is up.
TEST_F(ActionTest, DrawingActionsKeepTheirDurationAndReachTheirEnd) {
    struct Case {
        const char* name;
        std::function<engine::FiniteTimeAction*()> make;
        std::function<void(Node*)> prepare;
        std::function<bool(Node*)> reachedEnd;
    };
    // Positions, scales and angles are floats reached by interpolation, so they are compared with
    // a small margin; opacity and colour are compared exactly.
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    auto none = [](Node*) {};
    auto atPosition = [&](float x, float y) {
        return [=](Node* n) { return near(n->getPositionX(), x) && near(n->getPositionY(), y); };
    };
    // The end values follow from the prepared state: MoveBy goes from (1, 1) by (10, -5) to (11,
    // -4), and ScaleBy doubles 1.5 to 3. RotateTo 350 from 0 ends at -10, the shorter turn, while
    // RotateBy keeps its full 450. Repeat makes four moves of 1 in 0.125 s each, giving x = 4
    // after 0.5 s.
    const std::vector<Case> cases = {
        {"MoveTo", [] { return engine::MoveTo::create(0.5f, {100, 50}); }, none, atPosition(100, 50)},
        {"MoveBy", [] { return engine::MoveBy::create(0.5f, {10, -5}); }, [](Node* n) { n->setPosition(1, 1); },
         atPosition(11, -4)},
        {"JumpTo", [] { return engine::JumpTo::create(0.5f, {30, 0}, 20, 2); }, none, atPosition(30, 0)},
        {"JumpBy", [] { return engine::JumpBy::create(0.5f, {0, 10}, 20, 3); }, none, atPosition(0, 10)},
        {"ScaleTo", [] { return engine::ScaleTo::create(0.5f, 2, 3); }, none,
         [=](Node* n) { return near(n->getScaleX(), 2) && near(n->getScaleY(), 3); }},
        {"ScaleBy", [] { return engine::ScaleBy::create(0.5f, 2); }, [](Node* n) { n->setScale(1.5f); },
         [=](Node* n) { return near(n->getScaleX(), 3) && near(n->getScaleY(), 3); }},
        {"RotateTo the short way", [] { return engine::RotateTo::create(0.5f, 350); }, none,
         [=](Node* n) { return near(n->getRotation(), -10); }},
        {"RotateBy", [] { return engine::RotateBy::create(0.5f, 450); }, none,
         [=](Node* n) { return near(n->getRotation(), 450); }},
        {"FadeIn", [] { return engine::FadeIn::create(0.5f); }, [](Node* n) { n->setOpacity(0); },
         [](Node* n) { return n->getOpacity() == 255; }},
        {"FadeOut", [] { return engine::FadeOut::create(0.5f); }, none, [](Node* n) { return n->getOpacity() == 0; }},
        {"FadeTo", [] { return engine::FadeTo::create(0.5f, 128); }, none,
         [](Node* n) { return n->getOpacity() == 128; }},
        {"TintTo", [] { return engine::TintTo::create(0.5f, 10, 20, 30); }, none,
         [](Node* n) { return n->getColor() == engine::Color3B(10, 20, 30); }},
        {"EaseIn", [] { return engine::EaseIn::create(engine::MoveTo::create(0.5f, {8, 8}), 2); }, none,
         atPosition(8, 8)},
        {"EaseOut", [] { return engine::EaseOut::create(engine::MoveTo::create(0.5f, {8, 8}), 2); }, none,
         atPosition(8, 8)},
        {"EaseInOut", [] { return engine::EaseInOut::create(engine::MoveTo::create(0.5f, {8, 8}), 3); }, none,
         atPosition(8, 8)},
        {"EaseSineOut", [] { return engine::EaseSineOut::create(engine::MoveTo::create(0.5f, {8, 8})); }, none,
         atPosition(8, 8)},
        {"EaseExponentialOut", [] { return engine::EaseExponentialOut::create(engine::MoveTo::create(0.5f, {8, 8})); },
         none, atPosition(8, 8)},
        {"EaseBackOut", [] { return engine::EaseBackOut::create(engine::MoveTo::create(0.5f, {8, 8})); }, none,
         atPosition(8, 8)},
        {"Repeat", [] { return engine::Repeat::create(engine::MoveBy::create(0.125f, {1, 0}), 4); }, none,
         atPosition(4, 0)},
        {"Place then Hide", [] { return Sequence::create(DelayTime::create(0.5f), engine::Place::create({3, 4}),
                                                         engine::Hide::create()); },
         none, [=](Node* n) { return atPosition(3, 4)(n) && !n->isVisible(); }},
        {"Show", [] { return Sequence::create(DelayTime::create(0.5f), engine::Show::create()); },
         [](Node* n) { n->setVisible(false); }, [](Node* n) { return n->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node per case keeps the position, opacity or visibility left by one action from
        // reaching the next.
        Node* target = Node::create();
        scene->addChild(target);
        c.prepare(target);
        FiniteTimeAction* action = c.make();
        EXPECT_FLOAT_EQ(action->getDuration(), 0.5f);
        target->runAction(action);
        testing::runFrames(30);  // the first tick, then 29 frames: not there yet
        EXPECT_EQ(target->getNumberOfRunningActions(), 1u);
        // Without this check, an action that jumped to its end at once would pass too.
        EXPECT_FALSE(c.reachedEnd(target));
        testing::step();
        EXPECT_EQ(target->getNumberOfRunningActions(), 0u);
        EXPECT_TRUE(c.reachedEnd(target));
    }
}

// A move must add its steps to wherever the node is, rather than write positions computed from the
// start. The shift of -1000 therefore survives: the end is 100 - 1000 = -900, and y stays at 10.
TEST_F(ActionTest, AMoveCarriesAPositionChangeMadeWhileItRuns) {
    node->setPosition(0, 0);
    node->runAction(engine::MoveTo::create(1.0f, {100, 0}));
    testing::runFor(0.5f);
    const float halfWay = node->getPositionX();
    node->setPosition(halfWay - 1000, 10);  // someone else shifts the node
    testing::runFor(1.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), -900);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

// Covers the member-function form, which holds a reference to its object, and the form that is
// handed the node it runs on.
TEST_F(ActionTest, CallFuncFormsReachTheirTargets) {
    struct Counter : engine::Ref {
        void hit() { ++hits; }
        int hits = 0;
    };
    auto* counter = new Counter();
    Node* seen = nullptr;
    // The cast turns a pointer to a member of Counter into the engine's general callback type,
    // which works because Counter derives from Ref.
    auto* memberCall = CallFunc::create(counter, static_cast<engine::SEL_CallFunc>(&Counter::hit));
    EXPECT_EQ(counter->getReferenceCount(), 2u);  // retained by the action
    node->runAction(Sequence::create(memberCall, engine::CallFuncN::create([&](Node* n) { seen = n; })));
    testing::runFrames(2);
    EXPECT_EQ(counter->hits, 1);
    EXPECT_EQ(seen, node);
    // The finished actions are still held by the pool; draining it destroys them, and the
    // reference to the counter goes with them.
    testing::drainPool();
    EXPECT_EQ(counter->getReferenceCount(), 1u);  // released with the action
    counter->release();
}

TEST_F(ActionTest, ProgressActionsDriveThePercentage) {
    auto* bar = engine::create<ProgressNode>();
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(Sequence::create(engine::ProgressTo::create(0.5f, 70), engine::ProgressFromTo::create(0.5f, 100, 0)));
    testing::runFrames(16);  // half way through the first: 20 -> 70
    // Fifteen counted frames are 0.25 s, half of the first action: 20 + (70 - 20) / 2 = 45.
    EXPECT_NEAR(bar->getPercentage(), 45, 0.01);
    testing::runFrames(15);
    // After 30 counted frames the first action ends at 70, and the second one starts in the same
    // tick, so its start value of 100 replaces the 70 at once.
    EXPECT_NEAR(bar->getPercentage(), 100, 0.01);  // the second has started at its own start value
    testing::runFrames(30);
    EXPECT_NEAR(bar->getPercentage(), 0, 0.01);
}

}  // namespace
