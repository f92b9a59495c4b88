/*
 * Runs timelines read from layout text and checks the values they set, the callbacks they fire and
 * the completions they report. The loaded root and the delegate write to one shared list, so a
 * test can check the order of their entries. The fixture's read builds the root, connects the
 * recorder and empties the list; start then runs a timeline by name. The first frame after a start
 * already counts, so 0.5 s takes exactly 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/AnimationManagerDelegate.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogView.h"
#include "engine/tests/LayoutFixture.h"

namespace {

using engine::AnimationManager;
using engine::Director;
using engine::LayoutReader;
using engine::Node;
using engine::Vec2;
namespace et = engine::testing;
using Trace = std::vector<std::string>;

// Points to the list of the running test, because the loader creates the root itself and the test
// cannot hand it one. SetUp sets the pointer and TearDown clears it.
Trace* trace = nullptr;

// A root that resolves timeline callbacks by name and notes when it is loaded.
class TimelineRoot : public Node, public engine::SelectorResolver, public engine::NodeLoadedListener {
public:
    // The name is copied into the closure, since the callback fires long after the resolving call
    // has returned.
    std::function<void(Node*)> onResolveCallFunc(engine::Ref*, const std::string& name) override {
        return [name](Node*) { trace->push_back("callback " + name); };
    }
    void onNodeLoaded(Node*, engine::NodeLoader*) override {
        // The manager is already attached as user object when the root hears that it is loaded, so
        // the entry can show which timeline is running at that moment.
        auto* manager = dynamic_cast<AnimationManager*>(getUserObject());
        trace->push_back("loaded, running '" + manager->getRunningSequenceName() + "'");
    }
};

class TimelineRootLoader : public engine::NodeLoader {
public:
    Node* createNode(Node*, LayoutReader*) override { return engine::create<TimelineRoot>(); }
};

// Records completions with the timeline running at that moment; may start one of its own.
class Recorder : public engine::AnimationManagerDelegate {
public:
    void completedAnimationSequenceNamed(const std::string& name) override {
        // Writes the entry before starting anything, so it shows what the manager was running when
        // the delegate was called, not what the delegate started.
        trace->push_back("completed " + name + ", running '" + manager->getRunningSequenceName() + "'");
        if (!startOnCompletion.empty()) manager->runAnimationsForSequenceNamed(startOnCompletion);
    }
    AnimationManager* manager = nullptr;
    std::string startOnCompletion;
};

// A box moved from (0, 0) to (100, 0) over 0.5 s by "Move", which chains to "Fade"; "Blink"
// steps its visibility and "Calls" has callback keyframes. The root is in the running scene.
constexpr const char* kLayout = R"({"format": 1,
  "root": {"class": "Root", "children": [{"class": "Node", "id": "box", "name": "box"}]},
  "timelines": [
    {"name": "Move", "duration": 0.5, "next": "Fade",
     "tracks": [{"node": "box", "property": "position", "keys": [[0, [0, 0]], [0.5, [100, 0]]]},
                {"node": "box", "property": "scale", "keys": [[0, 1], [0.5, [2, 3]]]}]},
    {"name": "Fade", "duration": 0.25, "next": null,
     "tracks": [{"node": "box", "property": "opacity", "keys": [[0, 255], [0.25, 55]]}]},
    {"name": "Blink", "duration": 0.3,
     "tracks": [{"node": "box", "property": "visible", "keys": [[0.1, false], [0.2, true]]}]},
    {"name": "Instant", "duration": 0},
    {"name": "Calls", "duration": 0.2,
     "callbacks": [{"t": 0.1, "selector": "second", "target": "root"}, {"t": 0, "selector": "first", "target": "root"},
                   {"t": 0.2, "selector": "last", "target": "root"}]}]})";

class AnimationManagerTest : public et::LayoutFixture {
protected:
    void SetUp() override {
        trace = &events;
        // Works on a copy, so the "Root" loader of these tests does not end up in the shared
        // library.
        library = engine::LoaderLibrary::getShared()->copy();
        library->retain();
        auto* loader = new TimelineRootLoader();
        library->registerLoader("Root", loader);
        // Gives up the reference from new; the library holds its own for as long as the loader is
        // registered.
        loader->release();
        scene = engine::Scene::create();
        Director::getInstance()->runWithScene(scene);
        et::step();
    }
    void TearDown() override {
        // A root that was read but not added to the scene is still held here, unless the test has
        // released it and set the pointer to null.
        if (held != nullptr) held->release();
        library->release();
        trace = nullptr;
    }

    // Reads the layout; the root is added to the running scene unless asked otherwise.
    Node* read(const std::string& text, bool addToScene = true) {
        LayoutReader reader(library);
        root = reader.readData(text);
        if (root == nullptr) return nullptr;
        manager = dynamic_cast<AnimationManager*>(root->getUserObject());
        recorder.manager = manager;
        manager->setDelegate(&recorder);
        box = et::findByName(root, "box");
        if (addToScene) {
            scene->addChild(root);
        } else {
            // Without a parent, nothing else would keep the root alive over the frames that
            // follow.
            held = root;
            held->retain();
        }
        // Reading the layout has already written a "loaded" entry; clearing it lets the tests
        // start from an empty list.
        events.clear();
        return root;
    }

    // Between frames: the timeline's time counts from the coming frame's update.
    void start(const std::string& name) { EXPECT_TRUE(manager->runAnimationsForSequenceNamed(name)); }

    Trace events;
    engine::LoaderLibrary* library = nullptr;
    Node* held = nullptr;
    engine::Scene* scene = nullptr;
    Node* root = nullptr;
    Node* box = nullptr;
    AnimationManager* manager = nullptr;
    Recorder recorder;
};

TEST_F(AnimationManagerTest, ValuesAtTimeZeroAtOnceAndCompletionInTheFrameTheDurationPasses) {
    ASSERT_NE(read(kLayout), nullptr);
    // Moves the box off its start, so that (0, 0) right after the call proves that running a
    // timeline applies its first values at once.
    box->setPosition(7, 7);
    ASSERT_TRUE(manager->runAnimationsForSequenceNamed("Move"));
    EXPECT_EQ(box->getPosition(), Vec2(0, 0));
    EXPECT_EQ(manager->getRunningSequenceName(), "Move");
    // Fifteen frames are 0.25 s, half of Move: x is half of 100, and the vertical scale is half
    // way from 1 to 3.
    et::runFrames(15);
    EXPECT_NEAR(box->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(box->getScaleY(), 2, 1e-3);
    et::runFrames(14);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(manager->getRunningSequenceName(), "Move");
    et::step();  // 30 frames of 1/60 s reach 0.5 s
    EXPECT_EQ(box->getPosition(), Vec2(100, 0));
    EXPECT_EQ(box->getScaleX(), 2);
    EXPECT_EQ(box->getScaleY(), 3);
    // The chained timeline has started (its time-0 values applied) before the delegate hears.
    EXPECT_EQ(events, Trace{"completed Move, running 'Fade'"});
    EXPECT_EQ(box->getOpacity(), 255);
    // Fade lasts 0.25 s, another 15 frames, and names no next timeline, so nothing is running when
    // its completion is reported.
    et::runFrames(15);
    EXPECT_EQ(box->getOpacity(), 55);
    EXPECT_EQ(events.back(), "completed Fade, running ''");
    EXPECT_EQ(manager->getRunningSequenceName(), "");
}

TEST_F(AnimationManagerTest, ZeroLengthCompletesInTheNextUpdateNeverInsideRun) {
    ASSERT_NE(read(kLayout), nullptr);
    start("Instant");
    EXPECT_TRUE(events.empty());
    et::step();
    EXPECT_EQ(events, Trace{"completed Instant, running ''"});
}

TEST_F(AnimationManagerTest, TimelineStartedByTheDelegateWinsOverTheChainedOne) {
    ASSERT_NE(read(kLayout), nullptr);
    recorder.startOnCompletion = "Blink";
    start("Move");
    // In frame 30 Move ends, Fade starts as its successor, and the delegate then starts Blink,
    // which replaces Fade. The entry still names Fade because it was written before that.
    et::runFrames(30);
    EXPECT_EQ(events, Trace{"completed Move, running 'Fade'"});
    EXPECT_EQ(manager->getRunningSequenceName(), "Blink");
    // Otherwise Blink would be started again by its own completion.
    recorder.startOnCompletion.clear();
    et::runFrames(18);
    EXPECT_EQ(events.back(), "completed Blink, running ''");
    EXPECT_EQ(box->getOpacity(), 255);  // Fade never ran on
}

TEST_F(AnimationManagerTest, RunningAgainOrAnotherCancelsWithoutCompletion) {
    ASSERT_NE(read(kLayout), nullptr);
    start("Move");
    et::runFrames(20);
    start("Move");  // restarts from 0
    EXPECT_EQ(box->getPosition(), Vec2(0, 0));
    // Move has now had 40 frames in all, more than its 30, but only 20 since the restart, so no
    // completion is due.
    et::runFrames(20);
    EXPECT_TRUE(events.empty());
    start("Blink");
    // Blink takes 0.3 s, or 18 frames. Its entry is the only one in the list: neither of the two
    // cancelled runs of Move was reported.
    et::runFrames(17);
    EXPECT_TRUE(events.empty());
    et::step();
    EXPECT_EQ(events, Trace{"completed Blink, running ''"});
}

TEST_F(AnimationManagerTest, UnknownNameChangesNothing) {
    ASSERT_NE(read(kLayout), nullptr);
    start("Move");
    EXPECT_FALSE(manager->runAnimationsForSequenceNamed("Nope"));
    EXPECT_TRUE(et::LogView().contains("no timeline named 'Nope'"));
    EXPECT_EQ(manager->getRunningSequenceName(), "Move");
    EXPECT_TRUE(manager->hasSequence("Fade"));
    EXPECT_FALSE(manager->hasSequence("Nope"));
    EXPECT_FLOAT_EQ(manager->getSequenceDuration("Fade"), 0.25f);
    // An unknown name gives -1, since 0 is a real duration here, that of "Instant".
    EXPECT_EQ(manager->getSequenceDuration("Nope"), -1);
    // Move still ends after its usual 30 frames, so the failed call did not disturb its clock.
    et::runFrames(30);
    EXPECT_EQ(events, Trace{"completed Move, running 'Fade'"});
}

TEST_F(AnimationManagerTest, VisibilityStepsAtItsKeys) {
    ASSERT_NE(read(kLayout), nullptr);
    start("Blink");
    EXPECT_TRUE(box->isVisible());  // nothing before the first key
    // The keys at 0.1 and 0.2 s fall on frames 6 and 12. The pairs look at the frame before each
    // key and at the key's own frame.
    const std::vector<std::pair<int, bool>> frames = {{5, true}, {6, false}, {11, false}, {12, true}};
    int done = 0;
    for (const auto& [frame, visible] : frames) {
        // The frames in the table are counted from the start, so only the difference to the last
        // one is run.
        et::runFrames(frame - done);
        done = frame;
        EXPECT_EQ(box->isVisible(), visible) << "frame " << frame;
    }
}

// The layout lists the callback at 0.1 s before the one at 0, yet they must fire by time. The one
// at 0.2 s lies exactly on the end and must still come before the completion.
TEST_F(AnimationManagerTest, CallbackKeyframesFireInTimeOrderInTheUpdateThatPassesThem) {
    ASSERT_NE(read(kLayout), nullptr);
    start("Calls");
    EXPECT_TRUE(events.empty());  // time 0 fires in the first update, not inside run
    et::step();
    EXPECT_EQ(events, Trace{"callback first"});
    et::runFrames(4);
    EXPECT_EQ(events.size(), 1u);
    et::step();  // 6 frames reach 0.1 s
    EXPECT_EQ(events.back(), "callback second");
    et::runFrames(6);
    EXPECT_EQ(events, (Trace{"callback first", "callback second", "callback last", "completed Calls, running ''"}));
}

TEST_F(AnimationManagerTest, ClockStandsStillWhileTheRootIsNotRunning) {
    ASSERT_NE(read(kLayout, false), nullptr);
    start("Move");
    EXPECT_EQ(box->getPosition(), Vec2(0, 0));
    // A whole second passes, twice the length of Move, without moving the box, because the root is
    // not in the scene.
    et::runFrames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(box->getPosition(), Vec2(0, 0));
    scene->addChild(root);
    // The scene holds the root now. Setting the pointer to null keeps TearDown from releasing it a
    // second time.
    held->release();
    held = nullptr;
    // The full 30 frames are still needed after entry, so none of the waiting time was counted.
    et::runFrames(29);
    EXPECT_TRUE(events.empty());
    et::step();
    EXPECT_EQ(events, Trace{"completed Move, running 'Fade'"});
}

TEST_F(AnimationManagerTest, CleanupOfTheRootStopsItSilently) {
    ASSERT_NE(read(kLayout), nullptr);
    // Keeps the root alive while it has no parent, so that it can be put back into the scene.
    root->retain();
    start("Move");
    et::runFrames(10);
    root->removeFromParent();
    EXPECT_EQ(manager->getRunningSequenceName(), "");
    scene->addChild(root);
    root->release();
    // The timeline was cancelled and not merely paused: 60 frames back in the scene bring neither
    // a completion nor the chained Fade.
    et::runFrames(60);
    EXPECT_TRUE(events.empty());
}

TEST_F(AnimationManagerTest, AutoplayStartsAfterTheRootIsLoaded) {
    const std::string text = R"({"format": 1, "root": {"class": "Root", "children": [{"class": "Node", "id": "box", "name": "box"}]},
      "timelines": [{"name": "Idle", "duration": 1},
                    {"name": "Intro", "duration": 0.1, "autoplay": true,
                     "tracks": [{"node": "box", "property": "position", "keys": [[0, [5, 6]], [0.1, [9, 9]]]}],
                     "callbacks": [{"t": 0, "selector": "begin", "target": "root"}]}]})";
    // Reads the layout directly, because the fixture's read would clear the "loaded" entry that
    // this test is about.
    LayoutReader reader(library);
    root = reader.readData(text);
    ASSERT_NE(root, nullptr);
    manager = dynamic_cast<AnimationManager*>(root->getUserObject());
    recorder.manager = manager;
    manager->setDelegate(&recorder);
    box = et::findByName(root, "box");
    scene->addChild(root);
    // The empty name shows that the root was told it is loaded before autoplay began; by the time
    // readData returns, Intro is running and its first values are set.
    EXPECT_EQ(events, Trace{"loaded, running ''"});
    EXPECT_EQ(manager->getRunningSequenceName(), "Intro");
    EXPECT_EQ(box->getPosition(), Vec2(5, 6));
    // Six frames are the 0.1 s of Intro. Its callback at time 0 fires in the first of them, not
    // during the read.
    et::runFrames(6);
    EXPECT_EQ(events, (Trace{"loaded, running ''", "callback begin", "completed Intro, running ''"}));
}

TEST_F(AnimationManagerTest, ManagerThatOutlivesItsRootRefusesToRun) {
    ASSERT_NE(read(kLayout), nullptr);
    // Drops the temporary reference from reading, so that removing the root below really destroys
    // it.
    et::drainPool();
    manager->retain();
    root->removeFromParent();  // the scene held the last reference
    // The manager has its own reference and outlives the root, so it must no longer point to the
    // destroyed node and must turn down further runs.
    EXPECT_EQ(manager->getRootNode(), nullptr);
    EXPECT_FALSE(manager->runAnimationsForSequenceNamed("Move"));
    EXPECT_EQ(manager->getRunningSequenceName(), "");
    manager->release();
}

}  // namespace
