/*
 * Checks who receives touches and keys, in what order, and what happens when listeners, nodes,
 * scenes or the input switch change along the way. The fixture runs one scene and supplies
 * listeners that write "name:phase" to a shared list; a test queues events, steps a frame and
 * compares the list. A touch is offered front to back, and listeners that claim its beginning hear
 * the rest of it. Later parts cover key events and the helpers that inject taps, drags and long
 * presses. Queued events are delivered by a step, so nothing is received before one runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/LogCapture.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Input.h"

namespace {

using engine::Director;
using engine::Event;
using engine::EventDispatcher;
using engine::EventListenerKeyboard;
using engine::EventListenerTouchOneByOne;
using engine::KeyCode;
using engine::Node;
using engine::Scene;
using engine::Touch;
using engine::Vec2;
using Phase = engine::EventDispatcher::TouchPhase;

// Both names share one value, so a test may queue either and expect the code 6 in its output.
static_assert(KeyCode::BACK == KeyCode::ESCAPE && static_cast<int>(KeyCode::BACK) == 6);

// Accepts lines tagged "engine" alone, so that text logged under another tag does not count.
bool loggedError(const std::string& fragment) {
    for (const auto& line : engine::LogCapture::getInstance().lines()) {
        if (line.tag == "engine" && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Common ground for the dispatcher tests: a running scene, listener and node factories, and the
// list of received callbacks.
class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        director->runWithScene(scene);
        // Without this frame the scene would not be running, and listeners attached to its nodes
        // would stay paused.
        engine::testing::step();
    }

    // The parent owns the node. The returned pointer is good while the node stays in the tree,
    // unless the test retains it.
    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Records "name:phase" for every callback; began answers `claims`.
    EventListenerTouchOneByOne* recorder(const std::string& name, bool claims = true, bool swallows = false) {
        // The listener is returned unregistered, so a test can replace a callback or disable it
        // before adding it. Its name and answer are captured by value, since it lives on after
        // this call.
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            received.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { received.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { received.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { received.push_back(name + ":cancelled"); };
        return listener;
    }

    // Uses finger 0 and one frame per phase. The default point does not matter to the recorders,
    // which answer without looking at the position.
    void touch(Phase phase, const Vec2& viewPoint = {10, 10}) {
        dispatcher->queueTouch(phase, 0, viewPoint);
        engine::testing::step();
    }

    std::vector<std::string> takeReceived() {
        std::vector<std::string> taken;
        // Swapping with an empty vector also clears the list, so the next check sees just what
        // came after this one.
        taken.swap(received);
        return taken;
    }

    // Must stay the first member: members are initialised in the order declared, and the two
    // pointers below are fetched while the fixture is being built.
    engine::testing::Harness harness;
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Scene* scene = nullptr;
    std::vector<std::string> received;
};

// --- Priority order -----------------------------------------------------------------------------

struct NodeSpec {
    // The defaults keep the case table short: {"a"} is a visible child of the scene with both z
    // values at 0.
    NodeSpec(std::string nodeName, std::string parentName = "", int localZ = 0, float global = 0, bool shown = true)
        : name(std::move(nodeName)), parent(std::move(parentName)), z(localZ), globalZ(global), visible(shown) {}

    // Key under which later nodes and listeners find this one. A parent has to stand earlier in
    // the list than its children.
    std::string name;
    std::string parent;  // "" for the scene, "notification" for the notification node
    int z;
    float globalZ;
    bool visible;
};

struct ListenerSpec {
    // {"a", "a"} is a claiming, non-swallowing listener on node a, and {"f7", "", 7} one with
    // fixed priority 7.
    ListenerSpec(std::string listenerName, std::string nodeName = "", int priority = 0, bool claim = true,
                 bool swallow = false)
        : name(std::move(listenerName)), node(std::move(nodeName)), fixedPriority(priority), claims(claim),
          swallows(swallow) {}

    std::string name;
    std::string node;  // "" for a fixed-priority listener
    // Used only when no node is named.
    int fixedPriority;
    bool claims;
    bool swallows;
};

// A tree, the listeners on it, and the names expected to hear the beginning of one touch,
// front-most first.
struct PriorityCase {
    std::string label;
    std::vector<NodeSpec> nodes;
    std::vector<ListenerSpec> listeners;
    std::vector<std::string> expectedBegan;
};

// googletest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the case.
void PrintTo(const PriorityCase& c, std::ostream* os) { *os << c.label; }

class PriorityOrderTest : public EventDispatcherTest, public ::testing::WithParamInterface<PriorityCase> {};

// Builds the tree and the listeners from the case, sends one beginning touch and compares the
// names that received it.
TEST_P(PriorityOrderTest, BeganReachesListenersFrontMostFirst) {
    const PriorityCase& c = GetParam();
    Node* notification = Node::create();
    director->setNotificationNode(notification);
    // Listeners on the notification node are paused until it runs, and nobody else enters it.
    notification->onEnter();

    std::map<std::string, Node*> nodes;
    for (const NodeSpec& spec : c.nodes) {
        // An unknown parent name makes at() throw std::out_of_range, which fails the case at once
        // instead of building a different tree.
        Node* parent = spec.parent.empty() ? scene : spec.parent == "notification" ? notification : nodes.at(spec.parent);
        Node* node = addNode(parent, spec.z);
        node->setGlobalZOrder(spec.globalZ);
        node->setVisible(spec.visible);
        nodes[spec.name] = node;
    }
    for (const ListenerSpec& spec : c.listeners) {
        // Registration follows the order in the table, which decides between equal fixed
        // priorities and between listeners on one node.
        auto* listener = recorder(spec.name, spec.claims, spec.swallows);
        if (spec.node.empty()) {
            dispatcher->addEventListenerWithFixedPriority(listener, spec.fixedPriority);
        } else {
            dispatcher->addEventListenerWithSceneGraphPriority(listener, nodes.at(spec.node));
        }
    }

    touch(Phase::BEGAN);

    std::vector<std::string> began;
    // Cuts "b:began" down to "b". One beginning touch was sent, so no other phase can be in the
    // list.
    for (const std::string& entry : takeReceived()) began.push_back(entry.substr(0, entry.find(':')));
    EXPECT_EQ(began, c.expectedBegan);
}

// Two bystanders shared by several cases, one on each side of the scene: negative priorities come
// before the listeners on nodes, positive ones after.
const ListenerSpec kFixedFront{"fixed-10", "", -10};
const ListenerSpec kFixedBack{"fixed+5", "", 5};

// Order is settled in layers: negative fixed priorities, the notification node, the scene,
// positive fixed priorities. The notification node wins even over a scene node with local and
// global z of 100. Within the scene a higher global z wins, so a-child with 1 passes b although
// its parent a is behind b. A touch stops only at a listener that both swallows and claims; one
// that swallows but declines lets it through. The last argument turns labels into test names, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, PriorityOrderTest,
    ::testing::Values(
        PriorityCase{"LaterSiblingIsInFrontAndFixedPrioritiesFrame",
                     {{"a"}, {"b"}},
                     {kFixedBack, {"a", "a"}, {"b", "b"}, kFixedFront},
                     {"fixed-10", "b", "a", "fixed+5"}},
        PriorityCase{"FixedPrioritiesAscendWithinTheirSide",
                     {{"a"}},
                     {{"f7", "", 7}, {"f-3", "", -3}, {"a", "a"}, {"f-20", "", -20}, {"f2", "", 2}},
                     {"f-20", "f-3", "a", "f2", "f7"}},
        PriorityCase{"EqualFixedPrioritiesInTheOrderRegistered",
                     {},
                     {{"f1-first", "", 1}, {"f-2-first", "", -2}, {"f1-second", "", 1}, {"f-2-second", "", -2}},
                     {"f-2-first", "f-2-second", "f1-first", "f1-second"}},
        PriorityCase{"LocalZBeatsArrival", {{"a", "", 2}, {"b", "", 1}}, {{"a", "a"}, {"b", "b"}}, {"a", "b"}},
        PriorityCase{"NegativeZChildIsBehindItsParent",
                     {{"p"}, {"behind", "p", -1}, {"front", "p", 1}},
                     {{"p", "p"}, {"behind", "behind"}, {"front", "front"}},
                     {"front", "p", "behind"}},
        PriorityCase{"GlobalZOverridesTreeOrder",
                     {{"a"}, {"a-child", "a", 0, 1}, {"b"}},
                     {{"a", "a"}, {"a-child", "a-child"}, {"b", "b"}},
                     {"a-child", "b", "a"}},
        PriorityCase{"NotificationNodeBeforeTheScene",
                     {{"top", "", 100, 100}, {"n", "notification"}},
                     {{"top", "top"}, {"n", "n"}},
                     {"n", "top"}},
        PriorityCase{"SwallowingClaimerEndsTheDispatch",
                     {{"a"}, {"b"}},
                     {kFixedFront, {"a", "a"}, {"b", "b", 0, true, true}, kFixedBack},
                     {"fixed-10", "b"}},
        PriorityCase{"SwallowingListenerThatDeclinesLetsItThrough",
                     {{"a"}, {"b"}},
                     {{"a", "a"}, {"b", "b", 0, false, true}},
                     {"b", "a"}},
        PriorityCase{"SwallowingFixedListenerHidesTheScene",
                     {{"a"}},
                     {{"fixed-10", "", -10, true, true}, {"a", "a"}},
                     {"fixed-10"}},
        PriorityCase{"ListenersOnOneNodeInTheOrderAdded",
                     {{"a"}, {"b"}},
                     {{"a1", "a"}, {"b", "b"}, {"a2", "a"}},
                     {"b", "a1", "a2"}},
        PriorityCase{"HiddenNodesStillReceive", {{"a", "", 0, 0, false}}, {{"a", "a"}}, {"a"}}),
    [](const ::testing::TestParamInfo<PriorityCase>& info) { return info.param.label; });

// Both scenes are alive while the fade runs, so both can receive touches, with the incoming one
// asked first.
TEST_F(EventDispatcherTest, DuringAFadeTheIncomingSceneIsInFrontOfTheOutgoingOne) {
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("out"), addNode(scene));
    Scene* incoming = Scene::create();
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("in"), addNode(incoming));
    // One second is about sixty frames, so the fade is still running during the two touches below.
    director->replaceScene(engine::TransitionFade::create(1.0f, incoming));
    engine::testing::step();  // the fade starts and switches input off

    touch(Phase::BEGAN);
    EXPECT_TRUE(takeReceived().empty());
    dispatcher->setEnabled(true);  // as a screen entering during the fade may do
    touch(Phase::BEGAN);
    // Both names appear because the incoming listener claims the touch without swallowing it.
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"in:began", "out:began"}));
}

TEST_F(EventDispatcherTest, AChangeBetweenTwoTouchesIsInTheOrderOfTheSecond) {
    // Before each change "a" is in front of "b"; the change puts "b" in front, or adds or takes
    // away a listener. The first touch is dispatched before the change, so that an order kept
    // from it would still put "a" first.
    struct Case {
        // Name of the case, the change made between the two touches, and the names expected for
        // the second touch.
        std::string label;
        std::function<void(Node* a, Node* b, Node* holder)> change;
        std::vector<std::string> expected;
    };
    // Lives outside the table because one case creates the node and the loop has to take it down
    // again.
    Node* notification = nullptr;
    const std::vector<Case> cases = {
        {"b moves above a by its local z", [](Node*, Node* b, Node*) { b->setLocalZOrder(5); }, {"b", "a"}},
        {"a's parent moves behind", [](Node*, Node*, Node* holder) { holder->setLocalZOrder(-5); }, {"b", "a"}},
        {"b takes a global z", [](Node*, Node* b, Node*) { b->setGlobalZOrder(3); }, {"b", "a"}},
        {"a is removed from the tree", [](Node* a, Node*, Node*) { a->removeFromParent(); }, {"b"}},
        {"a moves under b", [](Node* a, Node* b, Node*) {
             // The parent may hold the only reference, so the node is retained across the move.
             // With z -1 it then lies behind b, its new parent.
             a->retain();
             a->removeFromParent();
             b->addChild(a, -1);
             a->release();
         }, {"b", "a"}},
        {"a new node in front", [this](Node*, Node*, Node*) {
             // z 9 is above the holder's 1, so the new node goes in front of everything already
             // there.
             dispatcher->addEventListenerWithSceneGraphPriority(recorder("c"), addNode(scene, 9));
         }, {"c", "a", "b"}},
        {"a listener of a second node", [this](Node*, Node* b, Node*) {
             // A child with z 0 is in front of its own parent, but b's whole branch stays behind
             // the holder's, which gives a, b2, b.
             dispatcher->addEventListenerWithSceneGraphPriority(recorder("b2"), addNode(b));
         }, {"a", "b2", "b"}},
        {"a fixed-priority listener", [this](Node*, Node*, Node*) {
             dispatcher->addEventListenerWithFixedPriority(recorder("fixed"), -1);
         }, {"fixed", "a", "b"}},
        {"a's listeners removed", [this](Node* a, Node*, Node*) { dispatcher->removeEventListenersForTarget(a); },
         {"b"}},
        {"the notification node", [&](Node*, Node*, Node*) {
             notification = Node::create();
             // The listener is added while the node is neither set nor entered. The onEnter below
             // resumes it in time for the second touch.
             dispatcher->addEventListenerWithSceneGraphPriority(recorder("n"), notification);
             director->setNotificationNode(notification);
             notification->onEnter();
         }, {"n", "a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // a sits in a holder with z 1 and b has z 0, so a starts in front although b was added
        // before it.
        Node* holder = addNode(scene, 1);
        Node* b = addNode(scene, 0);
        Node* a = addNode(holder);
        // Both listeners decline, so neither claims the first touch and each is simply asked again
        // by the second one.
        dispatcher->addEventListenerWithSceneGraphPriority(recorder("a", false), a);
        dispatcher->addEventListenerWithSceneGraphPriority(recorder("b", false), b);
        touch(Phase::BEGAN);
        EXPECT_EQ(takeReceived(), (std::vector<std::string>{"a:began", "b:began"}));

        c.change(a, b, holder);
        touch(Phase::BEGAN);
        std::vector<std::string> began;
        for (const std::string& entry : takeReceived()) began.push_back(entry.substr(0, entry.find(':')));
        EXPECT_EQ(began, c.expected);

        // The cases share one fixture. Anything left behind, above all the fixed-priority
        // listener, would show up in the next round.
        dispatcher->removeAllEventListeners();
        scene->removeAllChildren();
        if (notification != nullptr) {
            // Exits the node before it is given up, to match the onEnter of its case. Setting the
            // pointer to null skips this in the rounds that follow.
            notification->onExit();
            director->setNotificationNode(nullptr);
            notification = nullptr;
        }
    }
}

TEST_F(EventDispatcherTest, AnotherRunningSceneIsInTheOrderOfTheNextTouch) {
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("first"), addNode(scene));
    touch(Phase::BEGAN);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"first:began"}));
    Scene* next = Scene::create();
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("next"), addNode(next));
    // The recursive form is needed because the listener sits on a child of the scene and not on
    // the scene itself.
    dispatcher->removeEventListenersForTarget(scene, true);
    director->replaceScene(next);
    // Ends the first touch, and its frame also carries out the scene change. Nobody hears the end,
    // as its claimer has just been removed.
    touch(Phase::ENDED);
    touch(Phase::BEGAN);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"next:began"}));
}

TEST_F(EventDispatcherTest, AListenerRemovedOutsideADispatchIsReleasedAtOnce) {
    auto* listener = recorder("gone");
    // Keeps the object alive after its removal, so that its reference count can still be read.
    listener->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(listener, addNode(scene));
    touch(Phase::BEGAN);
    touch(Phase::ENDED);
    // Gives up the reference the pool holds since creation. Otherwise the count would stay above 1
    // after the removal for an unrelated reason.
    engine::testing::drainPool();
    const unsigned registered = listener->getReferenceCount();
    dispatcher->removeEventListener(listener);
    EXPECT_LT(listener->getReferenceCount(), registered);
    EXPECT_EQ(listener->getReferenceCount(), 1u);  // only the test's own
    listener->release();
}

// --- Claims -------------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, MovesAndEndsGoOnlyToClaimersInPriorityOrder) {
    // Three siblings of equal z: the one added last is in front, as the names say.
    Node* back = addNode(scene);
    Node* middle = addNode(scene);
    Node* front = addNode(scene);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back"), back);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("middle", false), middle);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("front"), front);

    touch(Phase::BEGAN);
    touch(Phase::MOVED);
    touch(Phase::ENDED);
    touch(Phase::MOVED);  // the touch is over: nobody hears of it again

    // "middle" declined, so it hears of the beginning and nothing else. Claimers hear the later
    // phases in the same front-to-back order.
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"front:began", "middle:began", "back:began", "front:moved",
                                                         "back:moved", "front:ended", "back:ended"}));

    // The same finger can start over after its end, and a cancel goes to the same claimers as an
    // end would.
    touch(Phase::BEGAN);
    touch(Phase::CANCELLED);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"front:began", "middle:began", "back:began",
                                                         "front:cancelled", "back:cancelled"}));
}

// One finger is followed through three phases to check both coordinate systems: view points count
// down from the top of the frame, world points up from the bottom of the design area.
TEST_F(EventDispatcherTest, TouchCarriesWorldAndViewLocationsAndTheCurrentTarget) {
    // Frame 640 x 1136 showing 320 x 480: scale 2, 88 spare pixels above and below.
    director->setDesignResolutionSize(320, 480, engine::ResolutionPolicy::SHOW_ALL);
    Node* node = addNode(scene);
    // Values are copied inside the callback, so each record keeps the state of its own phase.
    struct Seen {
        Vec2 location, previous, start, delta, inView, previousInView, startInView;
        int id;
        Node* target;
    };
    std::vector<Seen> seen;
    auto record = [&seen](Touch* t, Event* e) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation(), t->getDelta(),
                        t->getLocationInView(), t->getPreviousLocationInView(), t->getStartLocationInView(),
                        t->getID(), e->getCurrentTarget()});
    };
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&record](Touch* t, Event* e) {
        record(t, e);
        return true;
    };
    listener->onTouchMoved = record;
    listener->onTouchEnded = record;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);

    // All three phases go into one frame. They must be delivered one by one in this order, or the
    // previous location would be wrong.
    dispatcher->queueTouch(Phase::BEGAN, 3, {100, 200});
    dispatcher->queueTouch(Phase::MOVED, 3, {120, 180});
    dispatcher->queueTouch(Phase::ENDED, 3, {140, 160});
    engine::testing::step();

    ASSERT_EQ(seen.size(), 3u);
    // x is 100 / 2 = 50. y is turned over first: 1136 - 200 = 936, less the 88 spare pixels is
    // 848, halved is 424.
    EXPECT_EQ(seen[0].location, Vec2(50, 424));
    // At the beginning there is no earlier point, so the previous location equals the current one
    // and the delta is zero.
    EXPECT_EQ(seen[0].previous, Vec2(50, 424));
    EXPECT_EQ(seen[0].delta, Vec2(0, 0));
    const Seen& last = seen[2];
    EXPECT_EQ(last.id, 3);
    EXPECT_EQ(last.target, node);
    EXPECT_EQ(last.location, Vec2(70, 444));
    EXPECT_EQ(last.previous, Vec2(60, 434));
    EXPECT_EQ(last.start, Vec2(50, 424));
    // The step from (60, 434) to (70, 444), the last move only. The distance from the start would
    // be (20, 20).
    EXPECT_EQ(last.delta, Vec2(10, 10));
    EXPECT_EQ(last.inView, Vec2(140, 160));
    EXPECT_EQ(last.previousInView, Vec2(120, 180));
    EXPECT_EQ(last.startInView, Vec2(100, 200));
}

// --- Changes during a dispatch ------------------------------------------------------------------

TEST_F(EventDispatcherTest, ListenerRemovedDuringADispatchIsSkippedFromThenOn) {
    // The back listener is already in line for the event when the front one removes it. It must be
    // checked again just before its turn.
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    auto* backListener = recorder("back");
    dispatcher->addEventListenerWithSceneGraphPriority(backListener, back);
    auto* frontListener = recorder("front");
    // Replaces the recorder's own callback; the moved, ended and cancelled ones stay in place.
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        received.push_back("front:began");
        dispatcher->removeEventListener(backListener);
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(frontListener, front);

    touch(Phase::BEGAN);
    touch(Phase::ENDED);
    // "back" is missing from the first touch too, and not just from the events after it.
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"front:began", "front:ended"}));
}

TEST_F(EventDispatcherTest, ListenerRemovingItselfKeepsNoClaim) {
    Node* back = addNode(scene);
    Node* front = addNode(scene);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back"), back);
    auto* self = recorder("front");
    // This lambda belongs to the listener it removes, so the dispatcher has to keep the listener
    // alive until the call returns.
    self->onTouchBegan = [&, self](Touch*, Event*) {
        received.push_back("front:began");
        dispatcher->removeEventListener(self);  // the dispatcher held the only reference
        // The answer claims the touch, but the listener is no longer registered: "front:ended"
        // does not appear, while "back" goes on as usual.
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(self, front);

    touch(Phase::BEGAN);
    touch(Phase::ENDED);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"front:began", "back:began", "back:ended"}));
}

TEST_F(EventDispatcherTest, NodeDestroyedDuringADispatchTakesItsListenersWithIt) {
    Node* doomed = addNode(scene);
    Node* front = addNode(scene);
    auto* doomedListener = recorder("doomed");
    // Lets the test ask the listener whether it is registered after the node is gone.
    doomedListener->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(doomedListener, doomed);
    auto* killer = recorder("front", false);
    killer->onTouchBegan = [&](Touch*, Event*) {
        received.push_back("front:began");
        // The callback runs for both touches and the node exists only for the first, so the
        // pointer is cleared after use.
        if (doomed != nullptr) doomed->removeFromParentAndCleanup(true);
        doomed = nullptr;
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(killer, front);
    engine::testing::drainPool();  // the scene holds the only reference to the node

    touch(Phase::BEGAN);
    // Destroying the node unregisters its listener, although someone else still holds a reference
    // to it.
    EXPECT_FALSE(doomedListener->isRegistered());
    touch(Phase::BEGAN);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"front:began", "front:began"}));
    doomedListener->release();
}

TEST_F(EventDispatcherTest, ListenerAddedDuringADispatchFirstSeesTheNextEvent) {
    // "again" stands behind the adder; the adder takes it away and registers it again, so that it
    // is still in the order the first event walks, registered anew.
    Node* back = addNode(scene);
    Node* node = addNode(scene);
    auto* again = recorder("again", false);
    // Same z and added earlier, so this node comes after the adder in the walk.
    dispatcher->addEventListenerWithSceneGraphPriority(again, back);
    auto* late = recorder("late");
    auto* adder = recorder("adder", false);
    adder->onTouchBegan = [&](Touch*, Event*) {
        received.push_back("adder:began");
        // Limits the changes to the first event. On the second one the listener is already
        // registered.
        if (late->isRegistered()) return false;
        dispatcher->addEventListenerWithFixedPriority(late, 1);
        // The dispatcher may hold the last reference, so the listener is kept alive between
        // removal and the new registration.
        again->retain();
        dispatcher->removeEventListener(again);
        dispatcher->addEventListenerWithSceneGraphPriority(again, back);
        again->release();
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(adder, node);

    // Both touches arrive in one frame: the second is the next event.
    dispatcher->queueTouch(Phase::BEGAN, 0, {10, 10});
    dispatcher->queueTouch(Phase::BEGAN, 1, {10, 10});
    engine::testing::step();
    // The first event reaches the adder alone: "again" is passed over although its place in the
    // walk is still to come, and "late" is not in it yet. The second event finds both, the node
    // listener ahead of fixed priority 1.
    EXPECT_EQ(takeReceived(),
              (std::vector<std::string>{"adder:began", "adder:began", "again:began", "late:began"}));
}

// --- Paused and disabled listeners, the input switch --------------------------------------------

TEST_F(EventDispatcherTest, ListenersArePausedWhileTheirNodeIsNotRunning) {
    Node* offStage = Node::create();
    // No parent holds this node yet, so without a retain the pool would destroy it at the end of
    // the first frame.
    offStage->retain();
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("node"), offStage);
    Node* notification = Node::create();
    // Set but not entered. Being the notification node is not enough for its listeners to receive
    // anything.
    director->setNotificationNode(notification);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("notification"), notification);

    touch(Phase::BEGAN);
    EXPECT_TRUE(takeReceived().empty());

    // Adding a node to a running scene enters it, which resumes its listeners. The notification
    // node needs its own call.
    scene->addChild(offStage);
    notification->onEnter();
    touch(Phase::BEGAN);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"notification:began", "node:began"}));

    offStage->removeFromParentAndCleanup(false);  // exits, keeping its listener
    touch(Phase::BEGAN);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"notification:began"}));
    // The listener comes back with the node and is not registered a second time.
    scene->addChild(offStage);
    touch(Phase::BEGAN);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"notification:began", "node:began"}));
    offStage->release();
}

TEST_F(EventDispatcherTest, DisabledListenerReceivesNothingNotEvenTheEndOfItsClaim) {
    Node* node = addNode(scene);
    auto* listener = recorder("a");
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);

    // Claims the touch, then the listener is disabled for the rest of it. The beginning sent while
    // it is off is not delivered and makes no claim either.
    touch(Phase::BEGAN);
    listener->setEnabled(false);
    touch(Phase::MOVED);
    touch(Phase::ENDED);
    touch(Phase::BEGAN);
    listener->setEnabled(true);
    touch(Phase::ENDED);  // the claim of the first touch ended with it
    // Re-enabling does not bring anything back: nothing that passed in between is delivered later,
    // and the last end finds no claim.
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"a:began"}));
}

TEST_F(EventDispatcherTest, InputSwitchDropsTheFramesEventsAndForgetsClaimsWhoseEndWasDropped) {
    Node* node = addNode(scene);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("a"), node);

    // What arrives while the switch is off is thrown away and not saved up, so turning it on again
    // delivers nothing.
    dispatcher->setEnabled(false);
    touch(Phase::BEGAN);
    dispatcher->queueKey(true, KeyCode::BACK);
    engine::testing::step();
    dispatcher->setEnabled(true);
    // Its beginning was dropped, so no listener has a claim on this end.
    touch(Phase::ENDED);
    EXPECT_TRUE(takeReceived().empty());

    touch(Phase::BEGAN);
    dispatcher->setEnabled(false);
    touch(Phase::ENDED);  // dropped, and the claim with it
    dispatcher->setEnabled(true);
    // Had the claim outlived the dropped end, this move and the end after it would reach the
    // listener.
    touch(Phase::MOVED);
    touch(Phase::ENDED);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"a:began"}));
}

TEST_F(EventDispatcherTest, SwitchingInputOffInACallbackDropsTheRestOfTheFrame) {
    Node* node = addNode(scene);
    auto* listener = recorder("a");
    listener->onTouchBegan = [&](Touch*, Event*) {
        received.push_back("a:began");
        // Takes effect in the middle of the frame, for events that are already queued.
        dispatcher->setEnabled(false);
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);

    // A tap puts press and release into the same frame, so the release is the remainder that has
    // to be dropped.
    engine::testing::tap(Vec2(10, 10));
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"a:began"}));
    EXPECT_FALSE(dispatcher->isEnabled());
}

// --- Keys and registration ----------------------------------------------------------------------

TEST_F(EventDispatcherTest, KeysReachEveryKeyboardListenerUntilPropagationStops) {
    // Keys are offered in the same order as touches but need no claim: each listener is asked for
    // every press and release until one stops the event.
    Node* node = addNode(scene);
    std::vector<std::string> keys;
    // Makes a listener that notes the key code, and " node" when the event names a current target.
    // Fixed-priority listeners have none.
    auto keyboard = [&keys](const std::string& name, bool stopOnPress) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [&keys, name, stopOnPress](KeyCode code, Event* event) {
            keys.push_back(name + ":pressed " + std::to_string(static_cast<int>(code)) +
                           (event->getCurrentTarget() ? " node" : ""));
            // Stops presses only. Releases go through to the end, which shows that stopping one
            // event does not affect the next.
            if (stopOnPress) event->stopPropagation();
        };
        listener->onKeyReleased = [&keys, name](KeyCode code, Event*) {
            keys.push_back(name + ":released " + std::to_string(static_cast<int>(code)));
        };
        return listener;
    };
    dispatcher->addEventListenerWithFixedPriority(keyboard("late", false), 1);
    dispatcher->addEventListenerWithSceneGraphPriority(keyboard("screen", true), node);
    auto* early = keyboard("early", false);
    dispatcher->addEventListenerWithFixedPriority(early, -1);

    engine::testing::back();
    // A press without a release, under the other name of the key. It is reported with the same
    // code 6.
    dispatcher->queueKey(true, KeyCode::ESCAPE);
    engine::testing::step();

    // "late" is behind the listener that stops presses, so it appears for the release alone.
    EXPECT_EQ(keys, (std::vector<std::string>{"early:pressed 6", "screen:pressed 6 node", "early:released 6",
                                              "screen:released 6", "late:released 6", "early:pressed 6",
                                              "screen:pressed 6 node"}));

    keys.clear();
    engine::LogCapture::getInstance().clear();
    // Already registered with priority -1. Both further attempts are refused with a logged error.
    dispatcher->addEventListenerWithFixedPriority(early, -5);
    dispatcher->addEventListenerWithSceneGraphPriority(early, node);
    EXPECT_TRUE(loggedError("registered twice"));
    dispatcher->queueKey(false, KeyCode::BACK);
    engine::testing::step();
    // "early" appears once and still first, so the refused attempts neither doubled nor moved it.
    EXPECT_EQ(keys, (std::vector<std::string>{"early:released 6", "screen:released 6", "late:released 6"}));
}

TEST_F(EventDispatcherTest, RemovingForATargetRecursivelyAndFixedPriorityZeroIsRefused) {
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("parent"), parent);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("child"), child);
    auto* zero = recorder("zero");
    // Fixed priorities are negative or positive, before or after the scene. Zero is refused and
    // the listener stays unregistered.
    dispatcher->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());

    // Without the second argument the children keep their listeners; with true the whole branch
    // loses them.
    dispatcher->removeEventListenersForTarget(parent);
    touch(Phase::BEGAN);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"child:began"}));
    dispatcher->removeEventListenersForTarget(parent, true);
    touch(Phase::BEGAN);
    EXPECT_TRUE(takeReceived().empty());
}

// A node's own touch listeners answer the query; a keyboard listener, a child's or a removed one
// does not.
TEST_F(EventDispatcherTest, ANodeHasATouchListenerOnlyWhileOneIsRegisteredOnIt) {
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode, Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(keys, parent);
    // A listener is on the node, but for keys, and the query is about touches.
    EXPECT_FALSE(dispatcher->listensToTouches(parent));
    auto* touches = recorder("child");
    dispatcher->addEventListenerWithSceneGraphPriority(touches, child);
    EXPECT_TRUE(dispatcher->listensToTouches(child));
    // The answer does not look down the tree: the child's listener does not count for its parent.
    EXPECT_FALSE(dispatcher->listensToTouches(parent));
    dispatcher->removeEventListener(touches);
    EXPECT_FALSE(dispatcher->listensToTouches(child));
}

// --- Injection helpers --------------------------------------------------------------------------

class InputInjectionTest : public EventDispatcherTest {
protected:
    // A 50 x 40 box at (100, 100) that claims (and swallows) touches inside it and records where they were.
    Node* addButton(Node* parent) {
        // The tests expect the button's centre at (125, 120), so the position is its lower left
        // corner and half of 50 x 40 is added to it.
        Node* button = addNode(parent);
        button->setContentSize({50, 40});
        button->setPosition(100, 100);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this, button](Touch* t, Event*) {
            // Testing the point in the button's own space makes the check hold in a moved or
            // scaled parent too.
            const Vec2 local = button->convertTouchToNodeSpace(t);
            // Declining lets the touch go on to whatever lies behind. Later phases are not tested,
            // so a claimed touch may leave the box and still be recorded.
            if (!engine::Rect(0, 0, 50, 40).containsPoint(local)) return false;
            log("began", t);
            return true;
        };
        listener->onTouchMoved = [this](Touch* t, Event*) { log("moved", t); };
        listener->onTouchEnded = [this](Touch* t, Event*) { log("ended", t); };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, button);
        return button;
    }

    // Fills three lists in step, one entry per callback. takeReceived empties just the first, so a
    // test clears the other two itself.
    void log(const std::string& phase, const Touch* t) {
        received.push_back(phase);
        locations.push_back(t->getLocation());
        frames.push_back(director->getTotalFrames());
    }

    std::vector<Vec2> locations;
    std::vector<std::uint64_t> frames;
};

TEST_F(InputInjectionTest, TapOnANodeHitsItsCentreInTheNextFrame) {
    Node* button = addButton(scene);
    const auto before = director->getTotalFrames();

    // The helper runs the frame itself, so the callbacks have already happened when it returns.
    EXPECT_TRUE(engine::testing::tap(button));
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(locations, (std::vector<Vec2>{{125, 120}, {125, 120}}));
    // Press and release fall into the same frame, the first one after the call.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{before + 1, before + 1}));

    button->retain();
    button->removeFromParentAndCleanup(false);
    // A node outside the scene cannot be tapped: the helper answers false and, as the counter
    // shows, runs no frame.
    EXPECT_FALSE(engine::testing::tap(button));
    EXPECT_EQ(director->getTotalFrames(), before + 1);
    EXPECT_TRUE(takeReceived().empty());
    button->release();
}

TEST_F(InputInjectionTest, TapOnANodeInsideATransformedParent) {
    Node* panel = addNode(scene);
    panel->setPosition(200, 300);
    // A scale other than 1 catches a helper that adds up positions without applying the parent's
    // transform.
    panel->setScale(2);
    Node* button = addButton(panel);

    EXPECT_TRUE(engine::testing::tap(button));
    // Centre (25, 20) in the button is (125, 120) in the panel, (450, 540) in the world.
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"began", "ended"}));
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_TRUE(locations[0].fuzzyEquals({450, 540}, 0.01f));
}

TEST_F(InputInjectionTest, DragAndLongPressSpreadTheTouchOverFrames) {
    addButton(scene);
    // Three steps cover (30, 20), so each is (10, 6.667): the first move lands at (120, 116.667)
    // and the third exactly on the end point.
    engine::testing::drag({110, 110}, {140, 130}, 0.1f, 3);
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
    EXPECT_EQ(locations.back(), Vec2(140, 130));
    EXPECT_TRUE(locations[1].fuzzyEquals({120, 116.666f}, 0.01f));
    EXPECT_GE(frames.back() - frames.front(), 6u);  // 0.1 s of 1/60 s frames between press and release

    locations.clear();
    frames.clear();
    // Lies exactly over the first button and was added later. It takes the touch and swallows it,
    // so each phase is recorded once.
    Node* held = addButton(scene);
    EXPECT_TRUE(engine::testing::longPress(held, 0.5f));
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"began", "ended"}));
    // Half a second of 1/60 s frames is 30 frames between press and release.
    EXPECT_GE(frames[1] - frames[0], 30u);

    // No finger is down after a finished gesture, so there is nothing to move or lift and both
    // helpers answer false.
    EXPECT_FALSE(engine::testing::moveTo({1, 1}));
    EXPECT_FALSE(engine::testing::release());
    engine::testing::press({120, 120});
    EXPECT_TRUE(engine::testing::moveTo({121, 121}));
    EXPECT_TRUE(engine::testing::release());
    // The refused move and release left no entries; these three come from the press that followed.
    EXPECT_EQ(takeReceived(), (std::vector<std::string>{"began", "moved", "ended"}));
}

}  // namespace

namespace {

// Two queries are checked together: which nodes hold a claim on a finger, and whether a node has a
// touch listener at all.
TEST_F(EventDispatcherTest, AFingerDownNamesTheNodesThatClaimedItUntilItIsLiftedAndTheNodesThatListenAreKnown) {
    Node* declines = addNode(scene, 2);
    Node* front = addNode(scene, 1);
    Node* back = addNode(scene, 0);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("declines", false), declines);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("front"), front);
    dispatcher->addEventListenerWithSceneGraphPriority(recorder("back"), back);
    // Claims the touch as well, but belongs to no node, so it cannot appear in the list of
    // claiming nodes.
    dispatcher->addEventListenerWithFixedPriority(recorder("fixed"), -1);
    EXPECT_TRUE(dispatcher->claimingNodes(0).empty());

    Node* keys = addNode(scene);
    EventListenerKeyboard* keyListener = EventListenerKeyboard::create();
    keyListener->onKeyPressed = [](KeyCode, Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener, keys);
    auto* switchedOff = recorder("off");
    // Disabled listeners receive nothing, yet the node still counts as listening, because the
    // query asks about registration.
    switchedOff->setEnabled(false);
    Node* off = addNode(scene);
    dispatcher->addEventListenerWithSceneGraphPriority(switchedOff, off);
    EXPECT_TRUE(dispatcher->listensToTouches(declines));
    EXPECT_TRUE(dispatcher->listensToTouches(off));
    EXPECT_FALSE(dispatcher->listensToTouches(keys));
    EXPECT_FALSE(dispatcher->listensToTouches(scene));

    touch(Phase::BEGAN);
    // The declining node is left out although it was asked first. The rest are listed front to
    // back, z 1 before z 0.
    EXPECT_EQ(dispatcher->claimingNodes(0), (std::vector<const Node*>{front, back}));
    // Claims are kept per finger, and finger 1 has not touched anything.
    EXPECT_TRUE(dispatcher->claimingNodes(1).empty());
    touch(Phase::ENDED);
    // Lifting the finger ends its claims, so the list is empty again and not a record of the last
    // touch.
    EXPECT_TRUE(dispatcher->claimingNodes(0).empty());
}

}  // namespace
