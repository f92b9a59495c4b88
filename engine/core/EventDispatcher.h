#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"

namespace engine {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// Delivers touches and keys to listeners. Input is queued by the platform (or a test) and
// delivered in the frame's input step, in arrival order.
//
// Priority order: fixed priorities below 0 ascending; then scene-graph listeners front-most
// first (the notification node's subtree before the running scene's; several listeners on one
// node in the order they were added); then fixed priorities above 0 ascending.
//
// Every listener is retained while registered. Main thread only.
class EventDispatcher : public Ref {
public:
    enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

    EventDispatcher() = default;
    ~EventDispatcher() override;

    // Paused while the node is not running; the node's onEnter/onExit resume and pause it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // The priority must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // The input switch. While off, queued events are dropped when they are delivered.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void queueTouch(TouchPhase phase, int id, const Vec2& viewPoint);
    void queueKey(bool pressed, KeyCode code);
    // Delivers (or, while the switch is off, drops) every event queued before the call.
    void dispatchQueuedEvents();
    // The nodes of the scene-graph listeners that claimed the finger that is down, in the order
    // they claimed it; empty when the finger is up or nothing claimed it.
    std::vector<const Node*> claimingNodes(int touchId) const;
    // A touch listener, enabled or not, is registered with the node's scene-graph priority.
    bool listensToTouches(const Node* node) const;

private:
    struct QueuedEvent {
        bool isTouch = true;
        TouchPhase phase = TouchPhase::BEGAN;
        int touchId = 0;
        Vec2 viewPoint;
        bool pressed = false;
        KeyCode key = KeyCode::NONE;
    };

    // One listener of an order, with the registration it had when the order was made.
    struct OrderedListener {
        EventListener* listener;
        unsigned registration;
    };

    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    void setPausedForTarget(Node* target, bool recursive, bool paused);

    // Registered listeners of one type, in priority order. Kept between events and ordered again
    // only when a listener came or went, or a draw order or the scenes on screen changed. The
    // kept order retains its listeners, so that a callback may unregister (and so release) any
    // of them while the order is walked; it is never changed during an event.
    const std::vector<OrderedListener>& listenersInPriorityOrder(EventListener::Type type);
    std::vector<OrderedListener> orderListeners(EventListener::Type type) const;
    // Still in the registration it had when the event began, enabled and not paused. Inline: an
    // event asks it of every listener.
    static bool isDeliverable(const OrderedListener& ordered) {
        const EventListener* listener = ordered.listener;
        return listener->registered_ && listener->registrations_ == ordered.registration && listener->enabled_ &&
               !listener->paused_;
    }

    void deliver(const QueuedEvent& event);
    void drop(const QueuedEvent& event);
    void dispatchTouch(const QueuedEvent& event);
    void dispatchKey(const QueuedEvent& event);
    void forgetTouch(int touchId);
    bool hasClaimed(int touchId, const EventListener* listener) const;

    // What an order of listeners was made from; the order stands while all of it is the same.
    struct OrderBasis {
        unsigned long long listenerRevision = 0;
        unsigned long long drawOrderRevision = 0;
        const Node* notificationNode = nullptr;
        const Node* runningScene = nullptr;
        const Node* outgoingScene = nullptr;
        const Node* incomingScene = nullptr;
        bool operator==(const OrderBasis&) const = default;
    };
    struct KeptOrder {
        bool made = false;
        OrderBasis basis;
        std::vector<OrderedListener> listeners;  // retained
    };
    static void replaceKeptListeners(KeptOrder& kept, std::vector<OrderedListener> listeners);
    // Lets go of the kept orders a change has made stale, so that an unregistered listener is
    // released at once (or, during a dispatch, when the dispatch ends).
    void releaseStaleOrders();
    OrderBasis currentOrderBasis() const;

    struct FingerDown {
        Touch* touch = nullptr;                 // retained
        std::vector<EventListener*> claimers;  // registered listeners that claimed it
    };

    // Fixed-priority listeners in the order registered (a screen has a few); scene-graph ones by
    // node, each node's in the order added.
    std::vector<EventListener*> fixedListeners_;
    std::unordered_map<const Node*, std::vector<EventListener*>> sceneGraphListeners_;
    std::vector<QueuedEvent> queue_;
    std::map<int, FingerDown> fingers_;  // by touch id
    // Goes up whenever a listener is registered or unregistered.
    unsigned long long listenerRevision_ = 0;
    std::map<EventListener::Type, KeptOrder> keptOrders_;
    bool enabled_ = true;
    bool dispatching_ = false;
};

}  // namespace engine
