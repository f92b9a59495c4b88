/*
 * Turns queued touches and keys into callbacks on registered listeners, in priority order. Input
 * waits in a queue until dispatchQueuedEvents swaps it out and hands each event to the touch or
 * key path. Both paths walk a cached, retained listener order, rebuilt at the start of an event if
 * its basis has changed. A touch that begins collects the listeners that claim it, and its later
 * phases reach those claimers alone. Callbacks may register and unregister freely, because each
 * entry is checked again just before its call and stale orders are let go after the dispatch ends.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>

#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/core/Director.h"
#include "engine/core/Event.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/core/TransitionFade.h"

namespace engine {
namespace {

// Nodes of a subtree in draw order: children with z < 0, the node, then children with z >= 0.
void appendInDrawOrder(Node* node, std::vector<Node*>& out) {
    const std::vector<Node*>& children = node->getChildren();
    auto child = children.begin();
    // Relies on the children being sorted by local z, since the loop stops at the first child that
    // is not negative. With children at z -1, 0 and 2 the result is: child -1, the node, child 0,
    // child 2, each child bringing its whole subtree.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) appendInDrawOrder(*child, out);
    out.push_back(node);
    for (; child != children.end(); ++child) appendInDrawOrder(*child, out);
}

// How many listeners ahead of the one being called a touch's dispatch asks for a coming one.
constexpr std::size_t kListenerPrefetchDistance = 64;

// Listeners lie in draw order, not in the order they were allocated: on a screen whose
// listeners do not fit the cache, asking for a coming one early overlaps its load with the
// calls before it. What the dispatch reads of a listener lies in its first cache line.
template <typename Ordered>
void prefetchListener(const std::vector<Ordered>& listeners, std::size_t index) {
    // Near the end of the order there is nothing left to ask for. With a distance of 64, an order
    // of 64 listeners or fewer never prefetches.
    if (index < listeners.size()) __builtin_prefetch(listeners[index].listener);
}

using ListenersByNode = std::unordered_map<const Node*, std::vector<EventListener*>>;

// Nodes of the trees drawn one after the other, front-most first: the reverse of their draw
// order stably sorted by global z.
std::vector<Node*> frontMostFirst(std::initializer_list<Node*> rootsInDrawOrder) {
    std::vector<Node*> nodes;
    for (Node* root : rootsInDrawOrder) {
        // A missing root is normal: there may be no notification node or no running scene.
        if (root != nullptr) appendInDrawOrder(root, nodes);
    }
    const auto byGlobalZ = [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); };
    // The sort has to be stable so that nodes of equal global z keep their tree order. Nodes A, B,
    // C drawn in that order with global z 0, 1, 0 sort to A, C, B and reverse to B, C, A. The
    // check first spares the sort when the nodes are already in order.
    if (!std::is_sorted(nodes.begin(), nodes.end(), byGlobalZ)) std::stable_sort(nodes.begin(), nodes.end(), byGlobalZ);
    std::reverse(nodes.begin(), nodes.end());
    return nodes;
}

// Appends the listeners of the given trees, front-most node first, each node's in the order added.
void appendSceneGraphListeners(std::initializer_list<Node*> rootsInDrawOrder, const ListenersByNode& byNode,
                               EventListener::Type type, std::vector<EventListener*>& out) {
    // The walk starts from the trees, not from the map, so a listener whose node is in none of
    // these trees is left out of the order, even though it stays registered.
    for (Node* node : frontMostFirst(rootsInDrawOrder)) {
        auto found = byNode.find(node);
        if (found == byNode.end()) continue;
        for (EventListener* listener : found->second) {
            if (listener->getType() == type) out.push_back(listener);
        }
    }
}

}  // namespace

// Three kinds of references are given back: those of registrations, those of the kept orders and
// those of fingers still down. No cancel callback is sent for such fingers.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    for (auto& [type, kept] : keptOrders_) replaceKeptListeners(kept, {});
    for (auto& [id, finger] : fingers_) finger.touch->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (node == nullptr) {
        log::error("EventDispatcher: a scene-graph listener needs a node");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (fixedPriority == 0) {
        log::error("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (listener == nullptr) {
        log::error("EventDispatcher: cannot register a null listener");
        return false;
    }
    // A listener stores a single node, priority and paused flag, so it can hold one registration
    // at a time. To move it, remove it first.
    if (listener->registered_) {
        log::error("EventDispatcher: listener registered twice; the second registration is ignored");
        return false;
    }
    // This is reported but does not stop the registration; the dispatch skips callbacks that are
    // empty.
    if (!listener->isComplete()) {
        log::error("EventDispatcher: listener registered without its required callback");
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // A fixed-priority listener has no node to follow, so it starts unpaused.
    listener->paused_ = node != nullptr && !node->isRunning();
    // Numbers this registration, so that an order made during an earlier one no longer matches the
    // listener, even if it is removed and added back within one event.
    ++listener->registrations_;
    ++listenerRevision_;
    if (node != nullptr) {
        sceneGraphListeners_[node].push_back(listener);
    } else {
        fixedListeners_.push_back(listener);
    }
    return true;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (listener == nullptr || !listener->registered_) return;
    unregister(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    if (listener->node_ != nullptr) {
        auto found = sceneGraphListeners_.find(listener->node_);
        if (found == sceneGraphListeners_.end()) return;
        std::erase(found->second, listener);
        // Empty entries are erased because removeAllEventListeners takes the last listener of the
        // first entry and loops until the map is empty.
        if (found->second.empty()) sceneGraphListeners_.erase(found);
    } else {
        auto found = std::find(fixedListeners_.begin(), fixedListeners_.end(), listener);
        if (found == fixedListeners_.end()) return;
        fixedListeners_.erase(found);
    }
    // Claimers are plain pointers without a reference of their own, so they must be gone before
    // the release below, which may destroy the listener.
    for (auto& [id, finger] : fingers_) std::erase(finger.claimers, listener);
    ++listenerRevision_;
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->fixedPriority_ = 0;
    listener->release();
    // A kept order still holds a reference to the listener. During a dispatch that order may be
    // the one being walked, so the cleanup is left to dispatchQueuedEvents.
    if (!dispatching_) releaseStaleOrders();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (target == nullptr) return;
    auto found = sceneGraphListeners_.find(target);
    if (found != sceneGraphListeners_.end()) {
        // Copied because unregister erases from this very vector, and erases the map entry with
        // the last listener.
        const std::vector<EventListener*> doomed = found->second;
        for (EventListener* listener : doomed) unregister(listener);
    }
    if (!recursive) return;
    for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeAllEventListeners() {
    ENGINE_ASSERT_MAIN_THREAD();
    while (!fixedListeners_.empty()) unregister(fixedListeners_.front());
    while (!sceneGraphListeners_.empty()) unregister(sceneGraphListeners_.begin()->second.back());
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    ENGINE_ASSERT_MAIN_THREAD();
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    ENGINE_ASSERT_MAIN_THREAD();
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (target == nullptr) return;
    auto found = sceneGraphListeners_.find(target);
    if (found != sceneGraphListeners_.end()) {
        // Sets the flag on listeners present now; one added later takes its state from whether its
        // node is running. Claims survive a pause, but events that arrive meanwhile are not called
        // back, and a finger that ends during the pause takes its claims with it.
        for (EventListener* listener : found->second) listener->paused_ = paused;
    }
    if (!recursive) return;
    for (Node* child : target->getChildren()) setPausedForTarget(child, true, paused);
}

void EventDispatcher::setEnabled(bool enabled) {
    ENGINE_ASSERT_MAIN_THREAD();
    enabled_ = enabled;
}

void EventDispatcher::queueTouch(TouchPhase phase, int id, const Vec2& viewPoint) {
    ENGINE_ASSERT_MAIN_THREAD();
    QueuedEvent event;
    event.isTouch = true;
    event.phase = phase;
    event.touchId = id;
    // Kept in view coordinates; the conversion to world points happens at delivery, with the
    // resolution in force then.
    event.viewPoint = viewPoint;
    queue_.push_back(event);
}

void EventDispatcher::queueKey(bool pressed, KeyCode code) {
    ENGINE_ASSERT_MAIN_THREAD();
    QueuedEvent event;
    event.isTouch = false;
    event.pressed = pressed;
    event.key = code;
    queue_.push_back(event);
}

void EventDispatcher::dispatchQueuedEvents() {
    ENGINE_ASSERT_MAIN_THREAD();
    // A callback that calls this again gets no nested delivery, so the order being walked cannot
    // be replaced under the outer loop.
    if (dispatching_) return;
    dispatching_ = true;
    // Events queued by a callback wait for the next frame.
    std::vector<QueuedEvent> events;
    events.swap(queue_);
    // A callback may give up the last outside reference to the dispatcher; this one keeps it alive
    // until the members below have been used.
    retain();
    for (const QueuedEvent& event : events) {
        // A callback may switch input off; the rest of the frame's events are then dropped.
        if (enabled_) {
            deliver(event);
        } else {
            drop(event);
        }
    }
    dispatching_ = false;
    releaseStaleOrders();
    release();
}

void EventDispatcher::drop(const QueuedEvent& event) {
    if (!event.isTouch) return;
    // A dropped end still has to clear the finger, or its claims would outlast the touch. A
    // dropped begin creates no finger, so later phases of that id are ignored even if input is
    // switched on again.
    if (event.phase == TouchPhase::ENDED || event.phase == TouchPhase::CANCELLED) forgetTouch(event.touchId);
}

void EventDispatcher::deliver(const QueuedEvent& event) {
    if (event.isTouch) {
        dispatchTouch(event);
    } else {
        dispatchKey(event);
    }
}

void EventDispatcher::forgetTouch(int touchId) {
    auto found = fingers_.find(touchId);
    if (found == fingers_.end()) return;
    Touch* touch = found->second.touch;
    fingers_.erase(found);
    touch->release();
}

bool EventDispatcher::hasClaimed(int touchId, const EventListener* listener) const {
    auto found = fingers_.find(touchId);
    if (found == fingers_.end()) return false;
    const auto& claimers = found->second.claimers;
    return std::find(claimers.begin(), claimers.end(), listener) != claimers.end();
}

std::vector<const Node*> EventDispatcher::claimingNodes(int touchId) const {
    std::vector<const Node*> nodes;
    auto found = fingers_.find(touchId);
    if (found == fingers_.end()) return nodes;
    for (const EventListener* listener : found->second.claimers) {
        // Fixed-priority claimers have no node and are left out. A node with two claiming
        // listeners appears twice.
        if (listener->getSceneGraphNode() != nullptr) nodes.push_back(listener->getSceneGraphNode());
    }
    return nodes;
}

bool EventDispatcher::listensToTouches(const Node* node) const {
    auto found = sceneGraphListeners_.find(node);
    if (found == sceneGraphListeners_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [](const EventListener* listener) {
        return listener->getType() == EventListener::Type::TOUCH_ONE_BY_ONE;
    });
}

void EventDispatcher::dispatchTouch(const QueuedEvent& queued) {
    const int id = queued.touchId;
    const Vec2 worldPoint = Director::getInstance()->convertToGL(queued.viewPoint);
    Touch* touch = nullptr;
    if (queued.phase == TouchPhase::BEGAN) {
        // A finger that starts again without having ended drops its earlier claims.
        forgetTouch(id);
        touch = new Touch();
        touch->begin(id, queued.viewPoint, worldPoint);
        // The finger entry takes over the reference that comes with new; forgetTouch gives it
        // back.
        fingers_[id].touch = touch;
    } else {
        auto found = fingers_.find(id);
        // The begin was dropped or never arrived, so nobody can have claimed this finger.
        if (found == fingers_.end()) return;
        touch = found->second.touch;
        touch->moveTo(queued.viewPoint, worldPoint);
    }
    // The touch is used until the end of this method, while forgetTouch may release the entry's
    // reference before that.
    touch->retain();

    // The reference stays valid through the callbacks: map elements do not move, and the order is
    // replaced no earlier than the next event. A listener registered by a callback therefore first
    // hears the next event.
    const std::vector<OrderedListener>& listeners = listenersInPriorityOrder(EventListener::Type::TOUCH_ONE_BY_ONE);
    Event* event = new Event(Event::Type::TOUCH);
    const bool ends = queued.phase == TouchPhase::ENDED || queued.phase == TouchPhase::CANCELLED;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        prefetchListener(listeners, i + kListenerPrefetchDistance);
        // Asked right before each call, so a listener that an earlier callback removed, disabled
        // or paused is passed over within the same event.
        if (!isDeliverable(listeners[i])) continue;
        auto* listener = static_cast<EventListenerTouchOneByOne*>(listeners[i].listener);
        event->setCurrentTarget(listener->getSceneGraphNode());
        if (queued.phase == TouchPhase::BEGAN) {
            // Copied: a callback may replace itself.
            const auto began = listener->onTouchBegan;
            if (!began) continue;
            const bool claimed = began(touch, event);
            if (!claimed) {
                // A listener can refuse the touch and still stop it from going further.
                if (event->isStopped()) break;
                continue;
            }
            // A callback may have unregistered its own listener. Unregister has already cleaned
            // the claimers by then, so adding it now would leave a pointer that nothing removes.
            if (listener->isRegistered()) fingers_[id].claimers.push_back(listener);
            // Swallowing ends the search for claimers. Listeners further down never see the begin,
            // and so get no move or end for this finger either. Without swallowing, several
            // listeners can claim the same finger.
            if (listener->isSwallowTouches() || event->isStopped()) break;
            continue;
        }
        if (!hasClaimed(id, listener)) continue;
        const auto callback = queued.phase == TouchPhase::MOVED   ? listener->onTouchMoved
                               : queued.phase == TouchPhase::ENDED ? listener->onTouchEnded
                                                                   : listener->onTouchCancelled;
        if (callback) callback(touch, event);
        // Later claimers miss this one event but keep their claim.
        if (event->isStopped()) break;
    }
    event->release();
    if (ends) forgetTouch(id);
    touch->release();
}

void EventDispatcher::dispatchKey(const QueuedEvent& queued) {
    const std::vector<OrderedListener>& listeners = listenersInPriorityOrder(EventListener::Type::KEYBOARD);
    Event* event = new Event(Event::Type::KEYBOARD);
    for (const OrderedListener& ordered : listeners) {
        if (!isDeliverable(ordered)) continue;
        auto* listener = static_cast<EventListenerKeyboard*>(ordered.listener);
        event->setCurrentTarget(listener->getSceneGraphNode());
        // Keys have no claims: a release goes to each deliverable listener in turn, whether or not
        // it saw the press. The callback is copied, as for touches, because it may replace itself.
        const auto callback = queued.pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(queued.key, event);
        if (event->isStopped()) break;
    }
    event->release();
}

// Captures the inputs orderListeners depends on. A new input there needs a field here, or a kept
// order would be used after it went out of date.
EventDispatcher::OrderBasis EventDispatcher::currentOrderBasis() const {
    Director* director = Director::getInstance();
    OrderBasis basis;
    basis.listenerRevision = listenerRevision_;
    basis.drawOrderRevision = Node::drawOrderRevision();
    basis.notificationNode = director->getNotificationNode();
    Scene* running = director->getRunningScene();
    basis.runningScene = running;
    if (auto* transition = dynamic_cast<TransitionFade*>(running)) {
        basis.outgoingScene = transition->getOutScene();
        basis.incomingScene = transition->getInScene();
    }
    return basis;
}

const std::vector<EventDispatcher::OrderedListener>& EventDispatcher::listenersInPriorityOrder(EventListener::Type type) {
    KeptOrder& kept = keptOrders_[type];
    const OrderBasis basis = currentOrderBasis();
    if (!kept.made || !(kept.basis == basis)) {
        replaceKeptListeners(kept, orderListeners(type));
        kept.basis = basis;
        kept.made = true;
    }
    return kept.listeners;
}

void EventDispatcher::releaseStaleOrders() {
    for (auto& [type, kept] : keptOrders_) {
        // Only a listener coming or going matters here. An order outdated by a changed draw order
        // or scene still holds registered listeners, so it can wait to be rebuilt at its next use.
        if (!kept.made || kept.basis.listenerRevision == listenerRevision_) continue;
        kept.made = false;
        replaceKeptListeners(kept, {});
    }
}

void EventDispatcher::replaceKeptListeners(KeptOrder& kept, std::vector<OrderedListener> listeners) {
    // The new listeners are retained before the old ones are released; after the swap the
    // parameter holds the old order. Passing an empty vector just lets go of the kept one.
    for (const OrderedListener& ordered : listeners) ordered.listener->retain();
    std::swap(kept.listeners, listeners);
    // Releasing last: a listener in both orders must not reach a count of 0 in between.
    for (const OrderedListener& ordered : listeners) ordered.listener->release();
}

std::vector<EventDispatcher::OrderedListener> EventDispatcher::orderListeners(EventListener::Type type) const {
    std::vector<EventListener*> negative;
    std::vector<EventListener*> positive;
    for (EventListener* listener : fixedListeners_) {
        // Registration refuses priority 0, so whatever is not negative is above 0. Priorities 5,
        // -1, -3 added in that order give -3, -1, then the scene-graph listeners, then 5.
        if (listener->getType() != type) continue;
        (listener->fixedPriority_ < 0 ? negative : positive).push_back(listener);
    }
    // Stable: equal priorities keep the order registered.
    const auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);

    std::vector<EventListener*> ordered = std::move(negative);
    if (!sceneGraphListeners_.empty()) {
        Director* director = Director::getInstance();
        // Appended in a call of its own, so global z is compared within the notification tree
        // alone and cannot put a scene node ahead of it. The three roots of a fade share one call
        // and are sorted together; at equal global z the incoming scene comes first.
        appendSceneGraphListeners({director->getNotificationNode()}, sceneGraphListeners_, type, ordered);
        Scene* running = director->getRunningScene();
        if (auto* transition = dynamic_cast<TransitionFade*>(running)) {
            // A fade draws itself, then the outgoing scene, then the incoming one.
            appendSceneGraphListeners({transition, transition->getOutScene(), transition->getInScene()},
                                      sceneGraphListeners_, type, ordered);
        } else {
            appendSceneGraphListeners({running}, sceneGraphListeners_, type, ordered);
        }
    }
    ordered.insert(ordered.end(), positive.begin(), positive.end());
    std::vector<OrderedListener> withRegistrations;
    withRegistrations.reserve(ordered.size());
    // Records the registration number for isDeliverable. A listener noted at 3 that is removed and
    // added back during the event stands at 4, and is skipped until the order is made again.
    for (EventListener* listener : ordered) withRegistrations.push_back({listener, listener->registrations_});
    return withRegistrations;
}

}  // namespace engine
