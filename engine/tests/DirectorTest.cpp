/*
 * Steps a director frame by frame inside a test harness and checks in which frame, and in what
 * order, scene changes, timers, queued closures and drawing take effect. Scenes from probeScene
 * write their lifecycle calls into a journal, stepAndMark runs one frame and closes it with a
 * marker, and entriesOfFrame cuts the journal back into frames that are compared with exact lists.
 * Scene requests are made first and a step applies them, so an expectation follows the step it
 * depends on. Where a test uses a local variable as a timer target, it unschedules that target
 * before the variable goes away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Create.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LogCapture.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/HookProbe.h"

namespace {

using coretest::Journal;
using coretest::ProbeScene;
using engine::Director;
using engine::Scene;
namespace testing = engine::testing;

// A zero-duration action that runs a function when reached.
class RunFunction : public engine::ActionInstant {
public:
    // Receives the function handed to engine::create<RunFunction>(request). An empty function is
    // accepted here and would throw std::bad_function_call once the action is reached.
    bool init(std::function<void()> fn) {
        fn_ = std::move(fn);
        return true;
    }
    // Ignores the progress argument and runs the function once per call.
    void update(float) override { fn_(); }

private:
    // A copy of the caller's function. Whatever that function captured by reference must still
    // exist when the action is reached.
    std::function<void()> fn_;
};

// The journal entries of one frame (frames are closed by a "|N" marker after each step).
std::vector<std::string> entriesOfFrame(const Journal& journal, std::uint64_t frame) {
    std::vector<std::string> entries;
    // Number of the last frame closed so far. Starting at 0 puts the entries before the first
    // marker into frame 1.
    std::uint64_t current = 0;
    for (const auto& entry : journal) {
        if (entry.starts_with("|")) {
            // The digits after the bar are the frame number. Because of this no ordinary entry may
            // start with "|": it would be read as a marker, and std::stoull throws when no number
            // follows.
            current = std::stoull(entry.substr(1));
            continue;
        }
        // An entry belongs to the frame that the next marker closes. For {"A:enter", "|1",
        // "step4", "|2"} and frame 2, "A:enter" is met with current 0 and skipped, and "step4" is
        // met with current 1 and kept.
        if (current + 1 == frame) entries.push_back(entry);
    }
    return entries;
}

// The marker is written after the step, so it carries the number of the frame just finished: the
// first step after a fresh harness writes "|1".
void stepAndMark(Journal& journal) {
    testing::step();
    journal.push_back("|" + std::to_string(Director::getInstance()->getTotalFrames()));
}

// Returns a signed index so that -1 can stand for a missing entry. As -1 compares below every real
// index, a caller that needs the entry to exist checks for >= 0 first.
std::ptrdiff_t indexOf(const std::vector<std::string>& entries, const std::string& entry) {
    auto found = std::find(entries.begin(), entries.end(), entry);
    return found == entries.end() ? -1 : found - entries.begin();
}

// Matches the text anywhere in a line, among all lines the capture holds at this moment. A caller
// interested in new lines alone clears the capture beforehand.
bool logged(const std::string& text) {
    for (const auto& line : engine::LogCapture::getInstance().lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// One place in a frame from which a scene change can be asked for. The test runs the same checks
// on every row, so a new source needs only a new row.
struct RequestSource {
    const char* name;
    // Arranges for `request` to run from the source, some frames later.
    std::function<void(Scene& running, const std::function<void()>& request)> arm;
    // The frame of the effect, relative to the frame in which the request was made.
    int framesLater;
};

// For each source the request is made from inside a frame, and the journal of that frame must show
// B entering after the request and after the per-frame update. A request carried out on the spot
// would put "B:enter" too early.
TEST(DirectorFrameTest, SceneChangesTakeEffectInStepFiveOfTheRightFrame) {
    const std::vector<RequestSource> sources = {
        {"main queue",
         [](Scene&, const std::function<void()>& request) { engine::runOnMainThread(request); }, 0},
        {"input",
         [](Scene&, const std::function<void()>& request) {
             // The touch is queued now and dispatched in the next step, where the listener makes
             // the request. The request is captured by value because this function returns long
             // before that.
             auto* listener = engine::EventListenerTouchOneByOne::create();
             listener->onTouchBegan = [request](engine::Touch*, engine::Event*) {
                 request();
                 return true;
             };
             auto* dispatcher = Director::getInstance()->getEventDispatcher();
             // A fixed priority must not be 0, which the dispatcher refuses. A negative one puts
             // the listener ahead of those attached to nodes.
             dispatcher->addEventListenerWithFixedPriority(listener, -1);
             dispatcher->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, 1, {10, 10});
         },
         0},
        {"timer",
         [](Scene& running, const std::function<void()>& request) {
             // 0.05 s is about three frames of 1/60 s, so the timer fires within the six frames
             // stepped below.
             running.scheduleOnce([request](float) { request(); }, 0.05f, "request");
         },
         0},
        {"action",
         [](Scene& running, const std::function<void()>& request) {
             running.runAction(engine::create<RunFunction>(request));
         },
         0},
    };
    for (const RequestSource& source : sources) {
        SCOPED_TRACE(source.name);
        Journal journal;  // outlives the harness, which destroys the scenes
        testing::Harness harness;
        auto* director = Director::getInstance();
        ProbeScene* first = coretest::probeScene(journal, "A");
        director->runWithScene(first);
        // One frame puts A on the stage, so that the request replaces a running scene and is not
        // the first scene change.
        stepAndMark(journal);

        // A per-frame update marks step 4 in every frame.
        int stepFourTarget = 0;
        // The address of the local integer identifies the timer; its value is not used. The lambda
        // holds the journal by reference, which is one more reason to unschedule it at the end of
        // the round.
        director->getScheduler()->scheduleUpdate([&](float) { journal.push_back("step4"); }, &stepFourTarget, 0, false);

        ProbeScene* next = coretest::probeScene(journal, "B");
        next->retain();  // until a source that fires frames later asks for it
        std::uint64_t requestFrame = 0;
        source.arm(*first, [&] {
            // Read during a frame, the counter already gives the number of that frame, the same
            // number stepAndMark writes when the frame ends. That is why it can be passed to
            // entriesOfFrame.
            requestFrame = director->getTotalFrames();
            director->replaceScene(next);
            // Checks right after the call that A is still the running scene, which shows that
            // replaceScene stores the request and leaves the change for later in the frame.
            journal.push_back(director->getRunningScene() == first ? "request" : "request applied at once");
        });
        for (int i = 0; i < 6; ++i) stepAndMark(journal);

        // Zero means the source did not fire. It cannot be a real request frame, because one frame
        // has already been counted before the source is armed.
        ASSERT_NE(requestFrame, 0u);
        const auto frame = entriesOfFrame(journal, requestFrame + source.framesLater);
        const auto enter = indexOf(frame, "B:enter");
        // Has to be an assertion: the comparisons that follow make sense only with a real index
        // for B.
        ASSERT_GE(enter, 0) << "B did not enter in the frame of the request";
        EXPECT_GT(enter, indexOf(frame, "request"));
        EXPECT_GT(enter, indexOf(frame, "step4"));  // after the whole of step 4
        EXPECT_GT(indexOf(frame, "A:released"), indexOf(frame, "A:cleanup"));
        EXPECT_EQ(director->getRunningScene(), next);
        // Must happen while stepFourTarget still exists, since the scheduler knows the timer by
        // its address.
        director->getScheduler()->unscheduleAllForTarget(&stepFourTarget);
        // Balances the retain above. The director holds B as the running scene by now.
        next->release();
    }
}

// A scene that asks for its own replacement while it is entering must still finish entering. Frame
// 1 therefore holds both of A's entry calls, and the whole change to B falls into frame 2.
TEST(DirectorFrameTest, ARequestFromAnEntryHookWaitsForTheNextFrame) {
    Journal journal;
    testing::Harness harness;
    auto* director = Director::getInstance();

    struct Redirecting : ProbeScene {
        void onEnter() override {
            // The base call comes first so that "A:enter" is in the journal before the request is
            // made.
            ProbeScene::onEnter();
            Director::getInstance()->replaceScene(target);
        }
        // A plain pointer that keeps nothing alive; the test's own retain does that. It must be
        // set before the first step, because onEnter uses it without a check.
        Scene* target = nullptr;
    };
    auto* redirecting = engine::create<Redirecting>(&journal, "A");
    Scene* next = coretest::probeScene(journal, "B");
    next->retain();
    redirecting->target = next;
    director->runWithScene(redirecting);
    stepAndMark(journal);
    stepAndMark(journal);

    EXPECT_EQ(entriesOfFrame(journal, 1), (std::vector<std::string>{"A:enter", "A:enterDone"}));
    // The old scene is cleaned up and released before the new one enters, so the two are not alive
    // on stage together.
    EXPECT_EQ(entriesOfFrame(journal, 2),
              (std::vector<std::string>{"A:exitStart", "A:exit", "A:cleanup", "A:released", "B:enter", "B:enterDone"}));
    next->release();
}

// Three requests are made before one step. D, the last, takes effect; B and C do not enter, and
// their release comes after "D:enterDone", when the pool is drained at the end of the frame.
TEST(DirectorFrameTest, TheLastRequestOfAFrameWinsAndTheDroppedSceneDiesWithThePool) {
    Journal journal;
    testing::Harness harness;
    auto* director = Director::getInstance();
    director->runWithScene(coretest::probeScene(journal, "A"));
    stepAndMark(journal);

    director->replaceScene(coretest::probeScene(journal, "B"));
    director->pushScene(coretest::probeScene(journal, "C"));
    director->replaceScene(coretest::probeScene(journal, "D"));
    stepAndMark(journal);

    EXPECT_EQ(entriesOfFrame(journal, 2),
              (std::vector<std::string>{"A:exitStart", "A:exit", "A:cleanup", "A:released", "D:enter", "D:enterDone",
                                        "B:released", "C:released"}));
    // D was a replace, so it took A's place at depth 1. Had the dropped push of C left a trace,
    // the depth would be 2.
    EXPECT_EQ(director->getSceneStackDepth(), 1u);
}

// A request that is refused must not wipe out the pending one made just before it. Each case makes
// such a pair, and the final scene and stack depth must be those of the valid request.
TEST(DirectorFrameTest, AnIgnoredRequestLeavesAnEarlierValidOneStanding) {
    // One pair of requests and the outcome expected ten frames later.
    struct Case {
        const char* name;
        // With "A" running (and "Cover" on top of it when asked), makes a valid request for
        // "B" and then one that is ignored; returns the warning expected for the second.
        std::function<std::string(Director&, Scene& a, Scene& b)> requests;
        bool pushFirst;
        std::string expectedTop;
        std::size_t expectedDepth;
    };
    const std::vector<Case> cases = {
        {"replace, then a replace by the running scene",
         [](Director& d, Scene& a, Scene& b) {
             // A is still running when the second call names it, so that call is refused and the
             // replace by B stands at depth 1.
             d.replaceScene(&b);
             d.replaceScene(&a);
             return "replaceScene";
         },
         false, "B", 1},
        {"push, then a push of the running scene",
         [](Director& d, Scene& a, Scene& b) {
             // The push of B is still pending, but A is already the running scene and cannot be
             // pushed onto itself. B ends up above A, giving depth 2.
             d.pushScene(&b);
             d.pushScene(&a);
             return "pushScene";
         },
         false, "B", 2},
        {"replace, then a push of a covered scene",
         [](Director& d, Scene& a, Scene& b) {
             // The stack is A below Cover. Replacing swaps Cover for B and leaves A covered, so
             // the depth stays 2; pushing A would put one scene on the stack twice.
             d.replaceScene(&b);
             d.pushScene(&a);
             return "pushScene";
         },
         true, "B", 2},
        {"replace, then a run while a scene runs",
         [](Director& d, Scene&, Scene& b) {
             d.replaceScene(&b);
             d.runWithScene(Scene::create());
             return "runWithScene";
         },
         false, "B", 1},
        {"push, then a pop at depth one",
         [](Director& d, Scene&, Scene& b) {
             // The push has not been applied yet, so the pop sees a depth of 1 and is refused. The
             // push is then applied and the depth becomes 2.
             d.pushScene(&b);
             d.popScene();
             return "popScene";
         },
         false, "B", 2},
        {"during a fade, a replace by the scene it brings in",
         [](Director& d, Scene&, Scene& b) {
             Scene* incoming = Scene::create();
             // The fade lasts 0.1 s, about six frames, so it is still under way when the next two
             // requests are made after a single step.
             d.replaceScene(engine::TransitionFade::create(0.1f, incoming));
             testing::step();
             d.replaceScene(&b);
             // The running scene is the transition here, yet the scene it brings in is refused as
             // well, and the pending replace by B survives.
             d.replaceScene(incoming);
             return "replaceScene";
         },
         false, "B", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        testing::Harness harness;
        auto* director = Director::getInstance();
        ProbeScene* a = coretest::probeScene(journal, "A");
        director->runWithScene(a);
        testing::step();
        if (c.pushFirst) {
            director->pushScene(coretest::probeScene(journal, "Cover"));
            testing::step();
        }
        ProbeScene* b = coretest::probeScene(journal, "B");
        b->retain();  // through any frame a case runs before its requests
        // Lines logged during the setup frames must not satisfy the check for this case's warning.
        engine::LogCapture::getInstance().clear();
        const std::string warning = c.requests(*director, *a, *b);
        EXPECT_TRUE(logged(warning + ": "));
        // Ten frames are more than the fade of the last case needs, and more than enough for the
        // single change of the others.
        testing::runFrames(10);
        ASSERT_NE(director->getRunningScene(), nullptr);
        EXPECT_EQ(director->getRunningScene()->getName(), c.expectedTop);
        EXPECT_EQ(director->getSceneStackDepth(), c.expectedDepth);
        b->release();
    }
}

// Walks one stack through four frames: a push with nothing running, a refused pop, a push over A
// and a pop back to it.
TEST(DirectorFrameTest, PushAndPopKeepTheCoveredSceneAndIgnoreAPopAtDepthOne) {
    Journal journal;
    testing::Harness harness;
    auto* director = Director::getInstance();
    director->pushScene(coretest::probeScene(journal, "A"));  // nothing running: acts as run
    stepAndMark(journal);
    EXPECT_EQ(entriesOfFrame(journal, 1), (std::vector<std::string>{"A:enter", "A:enterDone"}));

    director->popScene();
    EXPECT_TRUE(logged("popScene"));
    stepAndMark(journal);
    // The refused pop causes no lifecycle call at all, not even an exit and re-entry of A.
    EXPECT_TRUE(entriesOfFrame(journal, 2).empty());
    EXPECT_EQ(director->getSceneStackDepth(), 1u);

    director->pushScene(coretest::probeScene(journal, "B"));
    stepAndMark(journal);
    // A exits but shows neither "A:cleanup" nor "A:released": a covered scene is kept whole for
    // its return.
    EXPECT_EQ(entriesOfFrame(journal, 3), (std::vector<std::string>{"A:exitStart", "A:exit", "B:enter", "B:enterDone"}));
    EXPECT_EQ(director->getSceneStackDepth(), 2u);

    director->popScene();
    stepAndMark(journal);
    // B is destroyed before A enters again. A is the same scene as before and simply gets its
    // entry calls a second time.
    EXPECT_EQ(entriesOfFrame(journal, 4),
              (std::vector<std::string>{"B:exitStart", "B:exit", "B:cleanup", "B:released", "A:enter", "A:enterDone"}));
    EXPECT_EQ(director->getSceneStackDepth(), 1u);
}

// The director keeps and draws the notification node but does not enter it. Timers on it stay
// paused until its onEnter is called by hand, and a change of scene leaves it running.
TEST(DirectorFrameTest, TheNotificationNodeIsKeptVisitedLastAndPausedUntilTheGameEntersIt) {
    testing::Harness harness;
    auto* director = Director::getInstance();
    Scene* first = Scene::create();
    director->runWithScene(first);
    engine::Node* overlay = engine::Node::create();
    int fired = 0;
    // Scheduled without an interval, so it fires once per frame while the node runs. The counts
    // below rely on this: 0 after three paused frames, 2 after two running ones, 3 after the scene
    // change.
    overlay->schedule([&](float) { ++fired; }, "overlay");
    director->setNotificationNode(overlay);
    testing::runFrames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(overlay->isRunning());

    overlay->onEnter();
    testing::runFrames(2);
    EXPECT_EQ(fired, 2);

    director->replaceScene(Scene::create());
    testing::step();
    EXPECT_EQ(director->getNotificationNode(), overlay);
    EXPECT_TRUE(overlay->isRunning());
    EXPECT_EQ(fired, 3);
    const auto& order = director->getDrawOrder();
    // Guards the calls to front and back, which are undefined on an empty vector. The new scene
    // has no children, so the scene and the overlay are the whole list.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.front(), director->getRunningScene());
    EXPECT_EQ(order.back(), overlay);
    // The overlay stands beside the scene and not inside it, which is why replacing the scene does
    // not touch it.
    EXPECT_EQ(overlay->getScene(), nullptr);
    // Matches the onEnter above, which the test called itself.
    overlay->onExit();
}

TEST(DirectorFrameTest, TheVisitRecordsDrawOrderWithGlobalZAboveLocalOrder) {
    testing::Harness harness;
    auto* director = Director::getInstance();
    Scene* scene = Scene::create();
    engine::Node* behind = engine::Node::create();
    engine::Node* front = engine::Node::create();
    engine::Node* lifted = engine::Node::create();
    // The children are added out of their z order on purpose, so that the result cannot come from
    // the order of arrival.
    scene->addChild(front, 0);
    scene->addChild(behind, -1);
    scene->addChild(lifted, 1);
    director->runWithScene(scene);
    testing::step();
    // A child with a negative z is drawn before its parent, the others after it in rising z: -1,
    // the scene itself, 0, then 1.
    EXPECT_EQ(director->getDrawOrder(), (std::vector<engine::Node*>{behind, scene, front, lifted}));

    // Nodes with global z 0 keep the tree order; a negative value moves a node before all of them,
    // the scene included.
    lifted->setGlobalZOrder(-5);
    testing::step();
    EXPECT_EQ(director->getDrawOrder(), (std::vector<engine::Node*>{lifted, behind, scene, front}));

    // Another lifted node comes and is destroyed: the one left is still sorted.
    engine::Node* passing = engine::Node::create();
    passing->setGlobalZOrder(-7);
    scene->addChild(passing, 2);
    testing::step();
    EXPECT_EQ(director->getDrawOrder(), (std::vector<engine::Node*>{passing, lifted, behind, scene, front}));
    passing->removeFromParent();
    testing::step();
    EXPECT_EQ(director->getDrawOrder(), (std::vector<engine::Node*>{lifted, behind, scene, front}));

    // Back at 0, the node returns to the place its local z of 1 gives it.
    lifted->setGlobalZOrder(0);
    testing::step();
    EXPECT_EQ(director->getDrawOrder(), (std::vector<engine::Node*>{behind, scene, front, lifted}));
}

// While the animation is stopped, steps change neither the frame counter nor the clock. The first
// frame after the restart reports a duration of 0, so that timers do not jump.
TEST(DirectorFrameTest, AStoppedAnimationFreezesTimeAndTheFirstFrameAfterStartHasNoDuration) {
    testing::Harness harness;
    auto* director = Director::getInstance();
    std::vector<float> dts;
    int target = 0;
    director->getScheduler()->scheduleUpdate([&](float dt) { dts.push_back(dt); }, &target, 0, false);
    testing::step();
    // Drops the duration of the very first frame, leaving dts with just the frames measured below.
    dts.clear();

    const auto wallBefore = engine::clock::nowUnixMs();
    const auto framesBefore = director->getTotalFrames();
    testing::runFrames(2);
    const auto wallAfterTwoFrames = engine::clock::nowUnixMs();
    // The clock gives milliseconds, so the difference may be off by a fraction; hence the
    // tolerance of 1.
    EXPECT_NEAR(static_cast<double>(wallAfterTwoFrames - wallBefore), 33.3, 1.0);  // two frames of 16.667 ms
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 2);

    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    testing::runFrames(3);
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 2);
    EXPECT_EQ(engine::clock::nowUnixMs(), wallAfterTwoFrames);

    director->startAnimation();
    testing::runFrames(2);
    // Two frames before the stop, none from the three stopped steps, and two after the restart.
    // Index 2 is therefore the first frame after the restart.
    ASSERT_EQ(dts.size(), 4u);
    EXPECT_FLOAT_EQ(dts[2], 0.0f);
    EXPECT_FLOAT_EQ(dts[3], 1.0f / 60);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);

    director->setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    // The lambda writes to dts, a local that is destroyed before the harness.
    director->getScheduler()->unscheduleAllForTarget(&target);
}

// A closure posted by a running closure waits for the next frame. If the queue were emptied until
// nothing was left, both would report frame 1, and a closure that reposts itself would hang the
// frame.
TEST(DirectorFrameTest, MainQueueClosuresPostedDuringAFrameWaitForTheNext) {
    testing::Harness harness;
    std::vector<std::uint64_t> ranIn;
    engine::runOnMainThread([&] {
        ranIn.push_back(Director::getInstance()->getTotalFrames());
        engine::runOnMainThread([&] { ranIn.push_back(Director::getInstance()->getTotalFrames()); });
    });
    testing::runFrames(2);
    EXPECT_EQ(ranIn, (std::vector<std::uint64_t>{1, 2}));
}

}  // namespace
