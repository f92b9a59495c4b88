/*
 * Tests SamNode, which plays named sections of a .sam file and reports timed events and section
 * ends to a listener. Most tests unschedule the node and call update(dt) themselves, so each
 * report can be tied to an exact update; the others put it in a running scene and let frames drive
 * it. A Recorder turns each report into a line of text and may then react by changing the
 * playback, which covers listeners that act in the middle of an update. Expected frames are the
 * section time multiplied by 30 fps and rounded down.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/sam/SamListener.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Director;
using engine::SamNode;
namespace testing = engine::testing;

constexpr int kNodeId = 7;

// "intro" lists its events out of time order on purpose.
constexpr const char* kTimeline = R"({
  "format": 1, "size": [320, 240], "fps": 30, "images": ["body.png", "shadow.png"],
  "sections": [
    { "name": "intro", "duration": 0.5, "events": [ { "t": 0.3, "id": 2 }, { "t": 0.1, "id": 1 } ] },
    { "name": "loop", "duration": 0.25, "events": [ { "t": 0.1, "id": 5 } ] },
    { "name": "hold", "duration": 0.7 }
  ]
})";

// Returns the full path. The name is appended directly, so resourcePath() has to end with a
// separator. The stream is a temporary that closes at the end of its statement, so the file is
// complete before the path is returned.
std::string writeResource(const testing::Harness& harness, const std::string& name, const std::string& text) {
    const std::string path = harness.resourcePath() + name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Every report as "u<update> end <section> f<frame>" or "u<update> event <section>/<id> f<frame>",
// with the frame the node shows while reporting. `reaction` runs after each report is noted.
struct Recorder : engine::SamListener {
    void onSectionEnd(int id, const std::string& section) override {
        // Noted before the reaction runs, because the reaction may move the playback or remove the
        // node and the report has to show the frame as it was.
        note(id, "end " + section);
        if (reaction) reaction("end " + section);
    }
    void onTimeEvent(int id, const std::string& section, int eventId) override {
        note(id, "event " + section + "/" + std::to_string(eventId));
        if (reaction) reaction("event " + section + "/" + std::to_string(eventId));
    }
    void note(int id, const std::string& what) {
        EXPECT_EQ(id, kNodeId);
        reports.push_back("u" + std::to_string(update) + " " + what + " f" +
                          std::to_string(node != nullptr ? node->getCurrentFrame() : -1));
    }

    // Not retained. A test that lets the node go clears this first, and note() then writes f-1
    // instead of reading the frame.
    SamNode* node = nullptr;
    // Raised by updateBy; it stays 0 when the scene drives the node.
    int update = 0;
    std::vector<std::string> reports;
    std::function<void(const std::string&)> reaction;
};

class SamNodeTest : public ::testing::Test {
protected:
    void SetUp() override { path = writeResource(harness, "anim/hero.sam", kTimeline); }

    // A node driven by hand through update(dt).
    SamNode* handDrivenNode() {
        SamNode* node = SamNode::create(path, kNodeId, &recorder);
        // Leaves update(dt) as the sole source of time, so frames run by the harness cannot
        // advance the node.
        node->unscheduleUpdate();
        recorder.node = node;
        return node;
    }
    void updateBy(SamNode* node, float dt, int times = 1) {
        for (int i = 0; i < times; ++i) {
            // Counted before the call, so reports made during the first update read "u1".
            ++recorder.update;
            node->update(dt);
        }
    }

    testing::Harness harness;
    std::string path;
    Recorder recorder;
};

// One step of a scripted playback. dt and times matter to Advance alone, and expectStarted to Play
// alone.
struct Op {
    enum Kind { Play, Loop, Pause, Resume, Stop, Advance } kind;
    std::string section;
    float dt = 0;
    int times = 1;
    bool expectStarted = true;
};
Op play(const std::string& section, bool expectStarted = true) { return {Op::Play, section, 0, 1, expectStarted}; }
Op loop(const std::string& section) { return {Op::Loop, section}; }
Op pause() { return {Op::Pause, ""}; }
Op resume() { return {Op::Resume, ""}; }
Op stop() { return {Op::Stop, ""}; }
Op advance(float dt, int times = 1) { return {Op::Advance, "", dt, times}; }

// What the node should answer after the last step. An ended section keeps its name and last frame,
// while a stopped one has an empty name and frame 0.
struct PlaybackState {
    bool playing;
    bool paused;
    std::string section;
    int frame;
};

// Runs each script on a new node and compares the full list of reports, so an extra, missing or
// misplaced one fails. In the first case steps of 1/60 s reach 0.1 s at update 6 (frame 3), 0.3 s
// at update 18 (frame 9) and the end at update 30 (frame 15); updates 31 to 40 add nothing.
TEST_F(SamNodeTest, PlaybackReportsEventsAndEndsInOrder) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::vector<std::string> reports;
        PlaybackState after;
    };
    // Two 0.35f steps fall about 0.00000001 s short of 0.7 and still count as the end, while
    // 0.00001 s short does not, so the tolerance lies between. "loop" lasts 0.25 s: steps of 0.1
    // end it at update 3 with 0.05 carried, so update 4 stands at 0.15 s, frame 4. A single 0.6
    // step ends one pass and carries 0.35; the event at 0.1 is reported, but the second end waits
    // for the next update, even one of 0, which leaves 0.1 s, frame 3.
    const std::vector<Case> cases = {
        {"once-played: events in time order, then the end; the last frame holds, no second report",
         {play("intro"), advance(1.0f / 60, 40)},
         {"u6 event intro/1 f3", "u18 event intro/2 f9", "u30 end intro f15"},
         {false, false, "intro", 15}},
        {"two updates of 0.35f reach 0.7 within the tolerance",
         {play("hold"), advance(0.35f, 2)},
         {"u2 end hold f21"},
         {false, false, "hold", 21}},
        {"10 microseconds short of the end is not the end",
         {play("hold"), advance(0.69999f), advance(0.01f)},
         {"u2 end hold f21"},
         {false, false, "hold", 21}},
        {"one long update: every passed event, then the end; an ended section cannot be paused",
         {play("intro"), advance(0.6f), pause(), advance(0.1f)},
         {"u1 event intro/1 f15", "u1 event intro/2 f15", "u1 end intro f15"},
         {false, false, "intro", 15}},
        {"looping: an end at every pass, excess time carried into the next",
         {loop("loop"), advance(0.1f, 6)},
         {"u1 event loop/5 f3", "u3 end loop f7", "u4 event loop/5 f4", "u5 end loop f7", "u6 event loop/5 f3"},
         {true, false, "loop", 3}},
        {"looping: one pass ends per update; events of the carried time follow the end",
         {loop("loop"), advance(0.6f), advance(0)},
         {"u1 event loop/5 f7", "u1 end loop f7", "u1 event loop/5 f7", "u2 end loop f7", "u2 event loop/5 f3"},
         {true, false, "loop", 3}},
        {"starting a section interrupts the current one without its end",
         {play("intro"), advance(0.2f), loop("loop"), advance(0.1f)},
         {"u1 event intro/1 f6", "u2 event loop/5 f3"},
         {true, false, "loop", 3}},
        {"restarting the same section starts from its beginning",
         {play("intro"), advance(0.2f), play("intro"), advance(0.1f)},
         {"u1 event intro/1 f6", "u2 event intro/1 f3"},
         {true, false, "intro", 3}},
        {"an unknown section changes nothing",
         {play("intro"), advance(0.2f), play("nope", false), advance(0.1f)},
         {"u1 event intro/1 f6", "u2 event intro/2 f9"},
         {true, false, "intro", 9}},
        {"stop interrupts without a report and leaves no section",
         {play("intro"), advance(0.2f), stop(), advance(0.5f)},
         {"u1 event intro/1 f6"},
         {false, false, "", 0}},
        {"paused time does not count",
         {play("intro"), advance(0.05f), pause(), advance(1.0f, 3), resume(), advance(0.05f)},
         {"u5 event intro/1 f3"},
         {true, false, "intro", 3}},
        {"nothing is reported while paused",
         {loop("loop"), advance(0.05f), pause(), advance(1.0f, 3)},
         {},
         {false, true, "loop", 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the reports, the update count and any reaction of the previous case. The object
        // stays at the same address, which is the one passed to each node.
        recorder = Recorder();
        SamNode* node = handDrivenNode();
        for (const Op& op : c.ops) {
            switch (op.kind) {
                case Op::Play: EXPECT_EQ(node->playSection(op.section), op.expectStarted); break;
                // The second argument asks for looping; without it a section plays once.
                case Op::Loop: EXPECT_TRUE(node->playSection(op.section, true)); break;
                case Op::Pause: node->pause(); break;
                case Op::Resume: node->resume(); break;
                case Op::Stop: node->stop(); break;
                case Op::Advance: updateBy(node, op.dt, op.times); break;
            }
        }
        EXPECT_EQ(recorder.reports, c.reports);
        EXPECT_EQ(node->isPlaying(), c.after.playing);
        EXPECT_EQ(node->isPaused(), c.after.paused);
        EXPECT_EQ(node->getCurrentSectionName(), c.after.section);
        EXPECT_EQ(node->getCurrentFrame(), c.after.frame);
    }
}

// An end report is made from inside update(), so the listener can start, pause or stop something
// before that update has finished. Whatever it chooses must stand: the update may not begin the
// next pass or apply the carried time on top of it.
TEST_F(SamNodeTest, AnEndReportThatTakesOverThePlaybackDecidesWhatFollows) {
    struct Case {
        const char* name;
        bool loopFirst;
        std::function<void(SamNode*)> onEnd;
        std::vector<std::string> reports;  // after an update of 0.3 and one of 0.1
        PlaybackState after;
    };
    // In the second row a 0.3 update ends "loop" with 0.05 s left over. The new "intro" then gets
    // just the 0.1 of the next update and reports at frame 3; with the leftover added it would
    // stand at 0.15 s, frame 4.
    const std::vector<Case> cases = {
        {"a once-played end starts a loop from its beginning",
         false, [](SamNode* node) { node->playSection("loop", true); },
         {"u1 event intro/1 f9", "u1 event intro/2 f9", "u2 end intro f15", "u3 event loop/5 f3"},
         {true, false, "loop", 3}},
        {"a loop's end starts another section: no next pass, no carried time",
         true, [](SamNode* node) { node->playSection("intro"); },
         {"u1 event loop/5 f7", "u1 end loop f7", "u2 event intro/1 f3"},
         {true, false, "intro", 3}},
        {"a loop's end pauses it: it holds the end of the pass",
         true, [](SamNode* node) { node->pause(); },
         {"u1 event loop/5 f7", "u1 end loop f7"},
         {false, true, "loop", 7}},
        {"a loop's end stops it",
         true, [](SamNode* node) { node->stop(); },
         {"u1 event loop/5 f7", "u1 end loop f7"},
         {false, false, "", 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder = Recorder();
        SamNode* node = handDrivenNode();
        bool reacted = false;
        recorder.reaction = [&](const std::string& report) {
            // rfind with position 0 tests for a prefix, so event reports pass by. The flag limits
            // the takeover to the first end.
            if (report.rfind("end ", 0) == 0 && !reacted) {
                reacted = true;
                c.onEnd(node);
            }
        };
        ASSERT_TRUE(node->playSection(c.loopFirst ? "loop" : "intro", c.loopFirst));
        updateBy(node, 0.3f);
        // "intro" lasts 0.5 s and needs this extra step to end; "loop" already ended within the
        // first 0.3.
        if (!c.loopFirst) updateBy(node, 0.2f);
        updateBy(node, 0.1f);
        EXPECT_EQ(recorder.reports, c.reports);
        EXPECT_EQ(node->isPlaying(), c.after.playing);
        EXPECT_EQ(node->isPaused(), c.after.paused);
        EXPECT_EQ(node->getCurrentSectionName(), c.after.section);
        EXPECT_EQ(node->getCurrentFrame(), c.after.frame);
    }
}

// Pausing in the end report discards the carried time for good, so resuming starts the next pass
// at 0 instead of catching up.
TEST_F(SamNodeTest, ALoopPausedByItsEndReportGoesOnWithAFreshPassWhenResumed) {
    SamNode* node = handDrivenNode();
    recorder.reaction = [&](const std::string& report) {
        if (report == "end loop") node->pause();
    };
    ASSERT_TRUE(node->playSection("loop", true));
    updateBy(node, 0.3f);
    // Without this the end of the second pass would pause the node again.
    recorder.reaction = nullptr;
    node->resume();
    updateBy(node, 0.05f);
    // Frame 1 is 0.05 x 30 rounded down; had the excess been kept, the pass would stand at 0.1 s,
    // frame 3, with its event already reported.
    EXPECT_EQ(node->getCurrentFrame(), 1);  // the 0.05 s of excess time went with the pause
    // Brings the second pass from 0.05 to 0.25 s: update 3 reaches the event at 0.1 and update 6
    // the end.
    updateBy(node, 0.05f, 4);
    EXPECT_EQ(recorder.reports, (std::vector<std::string>{"u1 event loop/5 f7", "u1 end loop f7",
                                                          "u3 event loop/5 f3", "u6 end loop f7"}));
}

TEST_F(SamNodeTest, ADetachedListenerHearsNothingMore) {
    SamNode* node = handDrivenNode();
    // Detaches during the first report. The same 0.6 update still passes the second event and the
    // end, so the node has to look up its listener before each report and not once per update.
    recorder.reaction = [&](const std::string&) { node->setListener(nullptr); };
    ASSERT_TRUE(node->playSection("intro"));
    updateBy(node, 0.6f);
    EXPECT_EQ(recorder.reports, std::vector<std::string>{"u1 event intro/1 f15"});
    EXPECT_FALSE(node->isPlaying());  // the playback went on without anyone listening

    // The second half detaches before anything plays. Ten updates of 0.1 s cover four passes of
    // "loop", and none of their events or ends may reach the old listener.
    Recorder other;
    SamNode* unheard = SamNode::create(path, kNodeId, &other);
    unheard->unscheduleUpdate();
    unheard->setListener(nullptr);
    ASSERT_TRUE(unheard->playSection("loop", true));
    for (int i = 0; i < 10; ++i) unheard->update(0.1f);
    EXPECT_TRUE(other.reports.empty());
    EXPECT_EQ(unheard->getListener(), nullptr);
}

// Removing the node drops its last reference while its update() is still on the call stack, so the
// node has to stay alive until that call returns.
TEST_F(SamNodeTest, AListenerMayRemoveTheNodeFromItsEndReport) {
    auto* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    testing::step();
    SamNode* node = SamNode::create(path, kNodeId, &recorder);
    recorder.node = node;
    scene->addChild(node);  // the scene holds the only reference once the pool drains
    testing::step();
    recorder.reaction = [&](const std::string& report) {
        if (report == "end hold") {
            // Cleared before the removal, because the pointer may dangle afterwards. The current
            // report has already read the frame by then.
            recorder.node = nullptr;
            node->removeFromParent();
        }
    };
    ASSERT_TRUE(node->playSection("hold"));
    // One second is more than the 0.7 of "hold", so frames also run after the node has left the
    // scene.
    testing::runFor(1.0f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    ASSERT_EQ(recorder.reports.size(), 1u);
    // Looks for the text alone, since the scene drives the updates and the exact frame is not the
    // point here.
    EXPECT_NE(recorder.reports[0].find("end hold"), std::string::npos);
}

// create still returns a usable node when its file cannot be read, so callers need no null check
// for a bad file. The failure shows in the log, in playSection and replaceSprite returning false,
// and in an empty size and section list.
TEST_F(SamNodeTest, AMissingOrInvalidFileGivesAnEmptyNodeThatNeverReports) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"missing file", nullptr, "sam: file not found"},
        {"not JSON", "{ \"format\": 1, ", "sam: not a JSON object"},
        {"unsupported format", R"({"format": 2, "size": [1, 1], "fps": 30, "sections": []})", "sam: unsupported format"},
    };
    auto* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    testing::step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a message from the previous case could satisfy the check below.
        testing::logs().clear();
        const std::string file = c.text != nullptr ? writeResource(harness, "broken.sam", c.text)
                                                   : harness.resourcePath() + "absent.sam";
        // Makes sure that nothing is at the path, so that the case really meets a missing file.
        if (c.text == nullptr) std::filesystem::remove(file);
        recorder = Recorder();
        SamNode* node = SamNode::create(file, kNodeId, &recorder);
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(testing::logs().contains(c.logged));
        EXPECT_EQ(node->getContentSize(), engine::Size(0, 0));
        EXPECT_TRUE(node->getFile().getSections().empty());
        EXPECT_FALSE(node->playSection("intro"));
        EXPECT_FALSE(node->playSection("intro", true));
        EXPECT_FALSE(node->replaceSprite("body.png", "other.png"));
        scene->addChild(node);
        // Two seconds in the running scene show that scheduled updates of a node without sections
        // stay silent as well.
        testing::runFor(2.0f);
        EXPECT_TRUE(recorder.reports.empty());
        EXPECT_FALSE(node->isPlaying());
        EXPECT_EQ(node->getCurrentSectionName(), "");
        node->removeFromParent();
    }
}

// Follows one "intro" playback through states in which time must stand still: outside the scene,
// paused and unscheduled. The frame and the number of reports are checked after each stretch.
TEST_F(SamNodeTest, TheNodeAdvancesOnlyWhileInTheRunningSceneAndScheduled) {
    auto* scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    testing::step();
    SamNode* node = SamNode::create(path, kNodeId, &recorder);
    // The node is outside any parent at first and again between removeChild and addChild; this
    // reference keeps it alive there and is given back at the end.
    node->retain();
    recorder.node = node;
    // Starting a section works outside the scene, but its time does not run: after 60 frames it is
    // still at frame 0.
    ASSERT_TRUE(node->playSection("intro"));
    testing::runFrames(60);
    EXPECT_TRUE(recorder.reports.empty());
    EXPECT_EQ(node->getCurrentFrame(), 0);

    scene->addChild(node);
    // Five frames are about 0.083 s, just short of the event at 0.1.
    testing::runFrames(5);
    EXPECT_TRUE(recorder.reports.empty());
    testing::step();  // 6 frames of 1/60 s reach the event at 0.1 s
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(node->getCurrentFrame(), 3);

    // Leaving and re-entering the scene leaves the playback's own pause alone.
    node->pause();
    // false asks for removal without cleanup, so the scheduled update survives and the node can go
    // on after it is added again.
    scene->removeChild(node, false);
    scene->addChild(node);
    EXPECT_TRUE(node->isPaused());
    testing::runFrames(30);
    EXPECT_EQ(node->getCurrentFrame(), 3);
    node->resume();
    // 6 frames before the pause and 12 now make 18, which is 0.3 s. The 30 paused frames do not
    // count.
    testing::runFrames(12);
    EXPECT_EQ(recorder.reports.size(), 2u);  // the event at 0.3 s
    EXPECT_EQ(node->getCurrentFrame(), 9);

    // The section is still playing with 0.2 s left, so the unchanged frame comes from the missing
    // updates and not from its end.
    node->unscheduleUpdate();
    testing::runFrames(60);
    EXPECT_EQ(node->getCurrentFrame(), 9);
    EXPECT_EQ(recorder.reports.size(), 2u);
    node->release();
}

// replaceSprite accepts a name if the file's images list has it. The fixture writes no image
// files, so the replacement is recorded as a name without its file having to exist.
TEST_F(SamNodeTest, SizeAndSpriteReplacementsComeFromTheFile) {
    SamNode* node = SamNode::create(path, kNodeId);
    EXPECT_EQ(node->getContentSize(), engine::Size(320, 240));
    EXPECT_EQ(node->getId(), kNodeId);
    EXPECT_TRUE(node->replaceSprite("body.png", "alt/body2.png"));
    EXPECT_FALSE(node->replaceSprite("hat.png", "alt/hat.png"));
    EXPECT_EQ(node->getReplacement("body.png"), "alt/body2.png");
    // An empty string stands both for an image that was not replaced and for a name the file does
    // not know.
    EXPECT_EQ(node->getReplacement("shadow.png"), "");
    EXPECT_EQ(node->getReplacement("hat.png"), "");
}

}  // namespace
