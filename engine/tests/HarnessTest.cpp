/*
 * Tests the test tools themselves: the Harness that resets the engine, the functions that drive
 * frames, the finders and the tree dump. Director, clock, random generator, log and main thread
 * queue are shared by the whole process, so a Harness has to be alive while they are used, and its
 * replacement must start from the same state. Tests that inspect a tree build it, hand it to the
 * Director and run one step before searching or dumping it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Seams.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/EditBox.h"

namespace {

using engine::Director;
using engine::Node;
namespace testing = engine::testing;

// A node that carries text, which the text finder and the dump obtain through getTestText(). It is
// also a subclass of Node, which lets the class searches show that derived types are left out.
class Caption : public Node {
public:
    bool init(const std::string& text) {
        text_ = text;
        return Node::init();
    }
    std::string getTestText() const override { return text_; }

private:
    std::string text_;
};

TEST(HarnessTest, EachHarnessStartsFromTheSameFreshEngine) {
    std::string firstRoot;
    std::uint32_t firstDraw = 0;
    {
        // The first harness has to be destroyed before the second is built, hence the inner block.
        // The values needed for the comparison are kept outside it.
        testing::Harness harness;
        firstRoot = harness.writablePath();
        EXPECT_TRUE(std::filesystem::is_directory(harness.writablePath()));
        EXPECT_TRUE(std::filesystem::is_directory(harness.resourcePath()));
        EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), harness.writablePath());
        EXPECT_EQ(engine::FileUtils::getInstance()->getDefaultResourceRootPath(), harness.resourcePath());
        // Taken before seed(99) changes the generator, so it can be compared with the first draw
        // under the next harness.
        firstDraw = engine::random::nextU32();

        // Leave a mess behind.
        Director::getInstance()->runWithScene(engine::Scene::create());
        Director::getInstance()->setDefaultFrameSize(engine::Size(100, 100));
        engine::Application::getInstance()->setTargetPlatform(engine::Application::Platform::IPAD);
        testing::setWallClock(0);
        testing::setUtcOffset(0);
        testing::seed(99);
        engine::log::warn("left over");
        testing::step();
        // Queued after the last step, so it is still waiting when the harness goes away. Had it
        // been queued earlier, that step would have run it.
        engine::runOnMainThread([] { FAIL() << "a closure of the previous test ran"; });
    }
    // Destroying the harness deletes its directories, and the next one gets a different root, so
    // no files carry over.
    EXPECT_FALSE(std::filesystem::exists(firstRoot));

    testing::Harness harness;
    EXPECT_NE(harness.writablePath(), firstRoot);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_EQ(Director::getInstance()->getFrameSize(), engine::Size(640, 1136));
    EXPECT_EQ(engine::Application::getInstance()->getTargetPlatform(), engine::Application::Platform::ANDROID);
    EXPECT_EQ(engine::clock::nowUnixMs(), engine::clock::kManualStartUnixMs);
    EXPECT_EQ(engine::clock::getUtcOffsetSeconds(), 9 * 3600);
    // An equal first draw means that every harness starts the generator from the same seed, even
    // after a test has chosen another.
    EXPECT_EQ(engine::random::nextU32(), firstDraw);
    EXPECT_TRUE(engine::LogCapture::getInstance().lines().empty());
    testing::step();  // the closure left in the queue must not run
}

TEST(HarnessTest, FrameDriversStopWhereTheySay) {
    testing::Harness harness;
    auto* director = Director::getInstance();

    testing::runFor(0.5f);
    // Half a second makes 30 frames, so a frame lasts 1/60 s. Frames move the wall clock too:
    // their 500 ms and the 1000 ms added by hand make the 1500 below.
    EXPECT_EQ(director->getTotalFrames(), 30u);
    testing::advanceWallClock(1000);
    EXPECT_EQ(engine::clock::nowUnixMs(), engine::clock::kManualStartUnixMs + 1500);

    const auto framesBefore = director->getTotalFrames();
    // The run ends as soon as the condition holds, after 3 frames, although the limit would allow
    // 60. When the condition never holds, the limit decides: 0.25 s is 15 frames and the result is
    // false.
    EXPECT_TRUE(testing::runUntil([&] { return director->getTotalFrames() == framesBefore + 3; }, 1.0f));
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 3);
    EXPECT_FALSE(testing::runUntil([] { return false; }, 0.25f));
    EXPECT_EQ(director->getTotalFrames(), framesBefore + 3 + 15);

    // pumpUntil waits in real time for another thread's answer; frame time stands still.
    std::atomic<bool> answered = false;
    const auto wallBefore = engine::clock::nowUnixMs();
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        engine::runOnMainThread([&] { answered = true; });
    });
    // EXPECT and not ASSERT, because leaving the test before join() would destroy a joinable
    // std::thread, which ends the whole process.
    EXPECT_TRUE(testing::pumpUntil([&] { return answered.load(); }, 5.0f));
    worker.join();
    // The manual clock has not moved even though the worker slept for 30 ms, so waiting this way
    // does not advance timed game logic.
    EXPECT_EQ(engine::clock::nowUnixMs(), wallBefore);
    EXPECT_FALSE(testing::pumpUntil([] { return false; }, 0.05f));
}

TEST(HarnessTest, FindersSearchTheSceneThenTheNotificationNode) {
    testing::Harness harness;
    auto* director = Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    auto* title = engine::create<Caption>("Welcome");
    title->setLayoutName("title");
    title->setLayoutMemberName("titleLabel");
    layer->addChild(title);
    Node* named = Node::create();
    named->setName("shared");
    scene->addChild(layer);
    scene->addChild(named);
    Node* overlay = Node::create();
    Node* overlayChild = Node::create();
    overlayChild->setName("shared");
    auto* toast = engine::create<Caption>("Saved");
    overlay->addChild(overlayChild);
    overlay->addChild(toast);
    director->setNotificationNode(overlay);
    director->runWithScene(scene);
    testing::step();

    // This node was never given a name with setName, so findByName also matches layout names.
    EXPECT_EQ(testing::findByName("title"), title);
    EXPECT_EQ(testing::findByName("shared"), named);  // the scene comes first
    // With a root as the first argument, only that subtree is searched. The same rule makes the
    // scene search for "Saved" below return null, since that node hangs under the overlay.
    EXPECT_EQ(testing::findByName(overlay, "shared"), overlayChild);
    EXPECT_EQ(testing::findByMember("titleLabel"), title);
    EXPECT_EQ(testing::findByText("Saved"), toast);
    EXPECT_EQ(testing::findByText(scene, "Saved"), nullptr);
    EXPECT_EQ(testing::findByName("missing"), nullptr);
    // Matches from the scene come before those under the notification node, so the order of the
    // result is fixed.
    EXPECT_EQ(testing::findAll<Caption>(), (std::vector<Caption*>{title, toast}));
    EXPECT_EQ(testing::findAll<engine::Layer>().size(), 1u);  // exact class only
    EXPECT_EQ(testing::findAll<Node>().size(), 3u);           // named, overlay and overlayChild

    const std::string dump = testing::dumpTree();
    EXPECT_NE(dump.find("engine::Scene"), std::string::npos);
    // The four leading spaces fit a node two levels below the scene, which is where the title sits
    // inside its layer.
    EXPECT_NE(dump.find("    (anonymous namespace)::Caption layoutName=\"title\" member=\"titleLabel\""),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("text=\"Saved\""), std::string::npos);
    EXPECT_NE(dump.find("running"), std::string::npos);
}

// Rows of nodes of different heights, lined up by their lower edges or by their centres, read
// row by row from the top, each row left to right, whatever order the nodes come in.
TEST(HarnessTest, ReadingOrderKeepsARowOfUnevenNodesTogether) {
    struct Box {
        float x, y, width, height;
    };
    struct Case {
        const char* what;
        std::vector<Box> boxes;  // in reading order
    };
    // In "centres" the first three boxes have y values of 100, 110 and 90, but their middles are
    // all at 130: 100 + 30, 110 + 20 and 90 + 40. Sorting by y alone would put the second box
    // first.
    const std::vector<Case> cases = {
        {"lower edges", {{0, 100, 50, 60}, {60, 100, 50, 40}, {120, 100, 50, 55}, {0, 20, 50, 40}, {60, 20, 50, 60}}},
        {"centres", {{0, 100, 50, 60}, {60, 110, 50, 40}, {120, 90, 50, 80}, {0, 10, 50, 40}}},
        {"one column", {{0, 300, 50, 50}, {0, 200, 50, 50}, {0, 100, 50, 50}}},
    };
    for (const Case& c : cases) {
        // A harness for each case, so that no scene from the case before is still running.
        testing::Harness harness;
        engine::Scene* scene = engine::Scene::create();
        std::vector<Node*> expected;
        for (const Box& box : c.boxes) {
            Node* node = Node::create();
            node->setPosition(engine::Vec2(box.x, box.y));
            node->setContentSize(engine::Size(box.width, box.height));
            scene->addChild(node);
            expected.push_back(node);
        }
        Director::getInstance()->runWithScene(scene);
        testing::step();
        std::vector<Node*> shuffled(expected.rbegin(), expected.rend());
        // Reversing alone could be undone by another plain reversal. With the swap, five nodes
        // arrive as 2, 3, 4, 1, 0, so they really have to be sorted.
        std::swap(shuffled.front(), shuffled[shuffled.size() / 2]);
        EXPECT_EQ(testing::inReadingOrder(shuffled), expected) << c.what;
    }
}

TEST(HarnessTest, TheDumpKeepsEachNodeOnOneLineAndShowsWhatAnEditBoxHolds) {
    testing::Harness harness;
    engine::Scene* scene = engine::Scene::create();
    // The text holds each character that the dump must escape: newline, quote, backslash, tab and
    // carriage return. Left raw, the newline would split the node over two lines.
    scene->addChild(engine::create<Caption>("two\nlines, a \"quote\", a \\ and a\ttab\r"));
    engine::EditBox* name = engine::EditBox::create(engine::Size(100, 20), nullptr);
    name->setText("Mira");
    scene->addChild(name);
    engine::EditBox* secret = engine::EditBox::create(engine::Size(100, 20), nullptr);
    secret->setInputFlag(engine::EditBox::InputFlag::PASSWORD);
    secret->setText("p\xC3\xA4ss");  // four characters, five bytes
    scene->addChild(secret);
    Director::getInstance()->runWithScene(scene);
    testing::step();

    const std::string dump = testing::dumpTree();
    EXPECT_NE(dump.find("text=\"two\\nlines, a \\\"quote\\\", a \\\\ and a\\ttab\\r\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("running text=\"Mira\"\n"), std::string::npos) << dump;
    // One star stands for each character, not for each byte. The quotes on both sides make the
    // count exact, so five stars would not match.
    EXPECT_NE(dump.find("text=\"****\"\n"), std::string::npos) << dump;
    // The end of the password is looked for as well, because a dump could show the stars and still
    // print the text elsewhere.
    EXPECT_EQ(dump.find("ss\""), std::string::npos) << dump;
}

}  // namespace
