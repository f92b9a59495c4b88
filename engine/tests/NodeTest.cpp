/*
 * Checks the node tree through small scenes: child order, reference counts, enter and exit hooks,
 * timers, touches, the colour and opacity cascade, and layers. Each test gets its own fixture,
 * whose harness is built before the test body runs; tests that need running nodes first call
 * runScene. Nodes come from create with one reference held by the pool, so a test that drops a
 * node from its parent and goes on using it takes a reference of its own and releases it at the
 * end. Hook order is checked by a table of tree changes whose probe nodes write into a shared
 * journal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/LogCapture.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/HookProbe.h"

namespace {

using coretest::Journal;
using engine::Director;
using engine::Node;
using engine::Scene;
namespace testing = engine::testing;

// Searches for a substring in every line held by the log capture, so the text passed in has to be
// specific enough that no unrelated message contains it.
bool loggedContaining(const std::string& text) {
    for (const auto& line : engine::LogCapture::getInstance().lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// Reads the names in the parent's own child order, which lets a test compare the sorting as one
// list.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

Node* namedNode(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

class NodeTest : public ::testing::Test {
protected:
    // The frame stepped after handing over the scene matters: the tests expect nodes added to the
    // returned scene to enter at once, so it must already be running.
    Scene* runScene() {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        testing::step();
        return scene;
    }

    testing::Harness harness;
};

TEST_F(NodeTest, ChildrenStayInLocalZThenArrivalOrder) {
    Node* parent = Node::create();
    // The z values 1, -1, 1, 0 sort to b, d, a, c; a and c tie at 1 and keep the order in which
    // they were added.
    parent->addChild(namedNode("a"), 1);
    parent->addChild(namedNode("b"), -1);
    parent->addChild(namedNode("c"), 1);
    parent->addChild(namedNode("d"), 0);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "a", "c"}));

    // Setting the same z again moves the child behind its equals.
    parent->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "d", "c", "a"}));
    // Going from -1 to 5 takes b from the front to the back, while the other three keep their
    // relative order.
    parent->reorderChild(parent->getChildByName("b"), 5);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "c", "a", "b"}));

    // Both nodes carry tag 7. The one added second has z -9 and so sorts before the one at z 9,
    // which tells a search in child order from one in order of arrival.
    Node* tagged = namedNode("t1");
    Node* sameTag = namedNode("t2");
    parent->addChild(sameTag, 9, 7);
    parent->addChild(tagged, -9, 7);
    EXPECT_EQ(parent->getChildByTag(7), tagged);  // first in child order, not first added
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
}

TEST_F(NodeTest, AChildWithAParentIsRefusedAndRemovalReleases) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // One reference belongs to the pool and one to the parent.
    EXPECT_EQ(child->getReferenceCount(), 2u);

    // The second add must leave everything as it was: the child stays with its first parent, the
    // second parent gains nothing, and the refusal shows in the log.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_TRUE(loggedContaining("already has a parent"));

    // Our reference raises the count to 3, and the removal gives back the parent's, leaving 2.
    child->retain();
    first->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 2u);  // ours and the pool's
    child->release();
}

TEST_F(NodeTest, DestroyingAParentReleasesItsChildrenAndClearsTheirParent) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The child now has three references: the pool's, the parent's and ours. Draining the pool
    // takes the first directly and the second through the parent's destruction. The child's parent
    // pointer must be cleared on the way, or it would point at a destroyed node.
    child->retain();
    testing::drainPool();  // the parent dies; the child is held by us alone
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
}

// One row of the hook table: a situation, one tree change and the journal entries that change must
// produce, each written as the probe's name, a colon and the hook.
struct HookCase {
    const char* name;
    // Builds the situation, then makes the tree change under test; the journal is cleared in
    // between by `changeFrom`.
    std::function<void(Journal&, Scene&, const std::function<void()>& changeFrom)> run;
    std::vector<std::string> expected;
};

// Runs every row against the same running scene. A row calls the marker just before its change,
// which empties the journal, so hooks caused by building the situation don't count.
TEST_F(NodeTest, TreeChangesCallTheHooksInOrder) {
    const std::vector<HookCase> cases = {
        {"add to a running parent",
         [](Journal& j, Scene& scene, const std::function<void()>& mark) {
             // B is attached before A joins the scene, so one add brings in a subtree. Both nodes
             // must get enter before either gets enterDone.
             auto* a = coretest::probeNode(j, "A");
             a->addChild(coretest::probeNode(j, "B"));
             mark();
             scene.addChild(a);
         },
         {"A:enter", "B:enter", "A:enterDone", "B:enterDone"}},
        {"add to a parent that is not running",
         [](Journal& j, Scene&, const std::function<void()>& mark) {
             // This parent was never entered, so adding to it just links the nodes and no hook may
             // run.
             Node* parent = Node::create();
             mark();
             parent->addChild(coretest::probeNode(j, "A"));
         },
         {}},
        {"add to a running parent whose enter transition has not finished",
         [](Journal& j, Scene&, const std::function<void()>& mark) {
             // Calling onEnter by hand without the matching end of the transition leaves the
             // parent running but not finished. The child therefore gets enter without enterDone.
             // The parent is in no scene, so its exit must also be called by hand; that call
             // accounts for the A:exit entry.
             Node* parent = Node::create();
             parent->onEnter();
             mark();
             parent->addChild(coretest::probeNode(j, "A"));
             parent->onExit();
         },
         {"A:enter", "A:exit"}},
        {"remove with cleanup",
         [](Journal& j, Scene& scene, const std::function<void()>& mark) {
             // Removal goes phase by phase through the subtree: exitStart for both nodes, then
             // exit for both, and cleanup last.
             auto* a = coretest::probeNode(j, "A");
             a->addChild(coretest::probeNode(j, "B"));
             scene.addChild(a);
             mark();
             a->removeFromParent();
         },
         {"A:exitStart", "B:exitStart", "A:exit", "B:exit", "A:cleanup", "B:cleanup"}},
        {"remove without cleanup",
         [](Journal& j, Scene& scene, const std::function<void()>& mark) {
             auto* a = coretest::probeNode(j, "A");
             scene.addChild(a);
             mark();
             // Passing false leaves out the cleanup phase, so the node's timers survive for a
             // later return to the tree.
             scene.removeChild(a, false);
         },
         {"A:exitStart", "A:exit"}},
        {"pooled node moved between running parents",
         [](Journal& j, Scene& scene, const std::function<void()>& mark) {
             Node* from = Node::create();
             Node* to = Node::create();
             scene.addChild(from);
             scene.addChild(to);
             auto* cell = coretest::probeNode(j, "A");
             from->addChild(cell);
             mark();
             // The usual way to move a node: retain it so that leaving the old parent can't
             // destroy it, attach it to the new one, which takes its own reference, then release.
             // No cleanup entry may appear between the exit and the new enter.
             cell->retain();
             cell->removeFromParentAndCleanup(false);
             to->addChild(cell);
             cell->release();
         },
         {"A:exitStart", "A:exit", "A:enter", "A:enterDone"}},
    };
    Scene* scene = runScene();
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal journal;
        c.run(journal, *scene, [&] { journal.clear(); });
        // Only what the change itself caused; destruction is not part of it.
        std::vector<std::string> seen;
        for (const auto& entry : journal) {
            if (entry.find(":released") == std::string::npos) seen.push_back(entry);
        }
        EXPECT_EQ(seen, c.expected);
        // The scene is shared by the rows, so each one has to leave it empty. The pool is drained
        // here, while this round's journal still exists, because probe nodes write to it when they
        // are destroyed.
        scene->removeAllChildren();
        testing::drainPool();
    }
}

TEST_F(NodeTest, TimersAndActionsWaitUntilTheNodeEntersAndPauseAgainOnExit) {
    Scene* scene = runScene();
    Node* node = Node::create();
    // The node spends several frames without a parent, so the test keeps it alive itself.
    node->retain();
    int fired = 0;
    // No interval is given, so the callback is due once per frame; the counts below equal the
    // frames run while the node is in the scene.
    node->schedule([&](float) { ++fired; }, "tick");
    testing::runFrames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(Director::getInstance()->getScheduler()->isTargetPaused(node));

    scene->addChild(node);
    testing::runFrames(3);
    EXPECT_EQ(fired, 3);

    // Without cleanup the timer stays registered but paused: the count holds at 3 for three more
    // frames, and a single frame after the return makes it 4.
    node->removeFromParentAndCleanup(false);
    testing::runFrames(3);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(node->isScheduled("tick"));

    scene->addChild(node);
    testing::step();
    EXPECT_EQ(fired, 4);

    // Cleanup unschedules the whole subtree.
    Node* child = Node::create();
    node->addChild(child);
    child->schedule([&](float) { fired += 100; }, "child");
    node->removeFromParent();
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_FALSE(child->isScheduled("child"));
    node->release();
}

TEST_F(NodeTest, CleanupKeepsListenersSoAPooledCellStillReceivesTouches) {
    Scene* scene = runScene();
    Node* cell = Node::create();
    cell->setContentSize(engine::Size(100, 100));
    scene->addChild(cell);
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++began;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, cell);

    // Takes a world point, converts it to the view coordinates that queueTouch expects, and queues
    // a whole tap. Nothing is delivered until the step. The ENDED half closes touch 1, so the next
    // call can begin it again.
    auto touchAt = [](const engine::Vec2& world) {
        auto* director = Director::getInstance();
        const engine::Vec2 view = director->convertToUI(world);
        director->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::BEGAN, 1, view);
        director->getEventDispatcher()->queueTouch(engine::EventDispatcher::TouchPhase::ENDED, 1, view);
        testing::step();
    };
    touchAt({50, 50});
    EXPECT_EQ(began, 1);

    // The cell is out of the tree while a frame runs, so this reference keeps it alive until the
    // scene holds it again.
    cell->retain();
    cell->removeFromParentAndCleanup(true);
    touchAt({50, 50});
    EXPECT_EQ(began, 1);  // paused while out of the tree
    // The listener is not registered a second time: entering the scene again has to be enough to
    // resume it.
    scene->addChild(cell);
    cell->release();
    touchAt({50, 50});
    EXPECT_EQ(began, 2);
}

TEST_F(NodeTest, TheColourAndOpacityCascadeReachesOverrides) {
    // Notes the value handed down by the parent, then calls the base so that the displayed values
    // are still computed. This shows that the cascade calls the virtual methods instead of writing
    // the children's values directly.
    struct Recorder : Node {
        bool init() override { return Node::init(); }
        void updateDisplayedOpacity(std::uint8_t parentOpacity) override {
            seenOpacity.push_back(parentOpacity);
            Node::updateDisplayedOpacity(parentOpacity);
        }
        void updateDisplayedColor(const engine::Color3B& parentColor) override {
            seenColor.push_back(parentColor);
            Node::updateDisplayedColor(parentColor);
        }
        std::vector<int> seenOpacity;
        std::vector<engine::Color3B> seenColor;
    };
    Node* root = Node::create();
    Node* middle = Node::create();
    auto* leaf = engine::create<Recorder>();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    middle->setCascadeOpacityEnabled(true);
    middle->setCascadeColorEnabled(true);
    // Adding the nodes and switching on the cascade may already have called the overrides;
    // clearing makes the lists start with the changes below.
    leaf->seenOpacity.clear();
    leaf->seenColor.clear();

    middle->setOpacity(128);
    root->setOpacity(102);  // 40 %
    EXPECT_EQ(middle->getDisplayedOpacity(), 51);  // 128 * 102 / 255
    EXPECT_EQ(leaf->getDisplayedOpacity(), 51);
    EXPECT_EQ(leaf->getOpacity(), 255);
    // The leaf is handed its parent's displayed opacity: 128 while the root is at 255, then 51
    // once the root drops to 102.
    EXPECT_EQ(leaf->seenOpacity, (std::vector<int>{128, 51}));

    root->setColor(engine::Color3B(255, 128, 0));
    leaf->setColor(engine::Color3B(100, 200, 255));
    // Each channel is the leaf's own value times the inherited one over 255: 100 * 255 / 255 =
    // 100, 200 * 128 / 255 = 100 after truncation, and 255 * 0 / 255 = 0.
    EXPECT_EQ(leaf->getDisplayedColor(), engine::Color3B(100, 100, 0));
    ASSERT_FALSE(leaf->seenColor.empty());
    EXPECT_EQ(leaf->seenColor.back(), engine::Color3B(255, 128, 0));

    // Without cascading a child keeps its own values.
    middle->setCascadeOpacityEnabled(false);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    root->setOpacity(0);
    EXPECT_EQ(middle->getDisplayedOpacity(), 0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, VisibilitySceneUserObjectAndNames) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The parent is not in a scene yet, so there is none to find; once the parent is added, the
    // child finds the scene through it.
    EXPECT_EQ(child->getScene(), nullptr);
    scene->addChild(parent);
    EXPECT_EQ(child->getScene(), scene);

    parent->setVisible(false);
    // isVisible reports the node's own flag, while isVisibleInTree also takes its ancestors into
    // account.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
    parent->setVisible(true);
    EXPECT_TRUE(child->isVisibleInTree());

    Node* user = Node::create();
    child->setUserObject(user);
    // The user object is retained by the node, next to the pool's reference; setting null gives
    // that reference back.
    EXPECT_EQ(user->getReferenceCount(), 2u);
    child->setUserObject(nullptr);
    EXPECT_EQ(user->getReferenceCount(), 1u);

    // Counts calls to the virtual setName, to show that the two layout names are kept apart from
    // the node's name and don't pass through its setter.
    struct NameWatcher : Node {
        bool init() override { return Node::init(); }
        void setName(const std::string& name) override {
            ++setNameCalls;
            Node::setName(name);
        }
        int setNameCalls = 0;
    };
    auto* watcher = engine::create<NameWatcher>();
    watcher->setLayoutName("title");
    watcher->setLayoutMemberName("titleLabel");
    EXPECT_EQ(watcher->setNameCalls, 0);
    EXPECT_EQ(watcher->getName(), "");
    EXPECT_EQ(watcher->getLayoutName(), "title");
    EXPECT_EQ(watcher->getLayoutMemberName(), "titleLabel");
    EXPECT_EQ(watcher->getTag(), -1);
}

TEST_F(NodeTest, PositionSettersAllGoThroughTheVirtualSetter) {
    // Overriding the two-float setPosition would hide the inherited overloads, so the using
    // declaration is needed for the Vec2 call below.
    struct Mover : Node {
        using Node::setPosition;
        bool init() override { return Node::init(); }
        void setPosition(float x, float y) override {
            moves.push_back({x, y});
            Node::setPosition(x, y);
        }
        std::vector<engine::Vec2> moves;
    };
    auto* mover = engine::create<Mover>();
    mover->setPosition(engine::Vec2(1, 2));
    mover->setPositionX(5);
    mover->setPositionY(7);
    // The single-axis setters pass the other coordinate on unchanged: from (1, 2), x = 5 gives (5,
    // 2), then y = 7 gives (5, 7).
    EXPECT_EQ(mover->moves, (std::vector<engine::Vec2>{{1, 2}, {5, 2}, {5, 7}}));
}

TEST_F(NodeTest, LayersAreWindowSizedAndIgnoreTheirAnchor) {
    // Set before any layer is made, because a layer created without a size is expected to match
    // this resolution.
    Director::getInstance()->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::SHOW_ALL);
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), engine::Size(320, 480));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(layer->onTouchBegan(nullptr, nullptr));
    layer->setTouchEnabled(true);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_TRUE(Scene::create()->isIgnoreAnchorPointForPosition());
    EXPECT_FALSE(Node::create()->isIgnoreAnchorPointForPosition());

    // The four-part colour is split: the first three channels become the node's colour and the
    // alpha becomes its opacity.
    engine::LayerColor* full = engine::LayerColor::create(engine::Color4B(10, 20, 30, 40));
    EXPECT_EQ(full->getContentSize(), engine::Size(320, 480));
    EXPECT_EQ(full->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(full->getOpacity(), 40);

    engine::LayerColor* sized = engine::LayerColor::create(engine::Color4B(1, 2, 3, 4), 50, 60);
    EXPECT_EQ(sized->getContentSize(), engine::Size(50, 60));
    // Each call changes one side and keeps the other: 50 x 60 becomes 70 x 60, then 70 x 80.
    sized->changeWidth(70);
    sized->changeHeight(80);
    EXPECT_EQ(sized->getContentSize(), engine::Size(70, 80));
    sized->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(sized->getBlendFunc(), engine::BlendFunc::ADDITIVE);
}

}  // namespace
