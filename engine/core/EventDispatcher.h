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

private:
    struct QueuedEvent {
        bool isTouch = true;
        TouchPhase phase = TouchPhase::BEGAN;
        int touchId = 0;
        Vec2 viewPoint;
        bool pressed = false;
        KeyCode key = KeyCode::NONE;
    };

    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    void setPausedForTarget(Node* target, bool recursive, bool paused);

    // Registered listeners of one type, in priority order.
    std::vector<EventListener*> listenersInPriorityOrder(EventListener::Type type) const;
    // Registered before the event began, enabled and not paused.
    static bool isDeliverable(const EventListener* listener, unsigned long long registrationLimit);

    void deliver(const QueuedEvent& event);
    void drop(const QueuedEvent& event);
    void dispatchTouch(const QueuedEvent& event);
    void dispatchKey(const QueuedEvent& event);
    void forgetTouch(int touchId);
    bool hasClaimed(int touchId, const EventListener* listener) const;

    struct FingerDown {
        Touch* touch = nullptr;                 // retained
        std::vector<EventListener*> claimers;  // registered listeners that claimed it
    };

    // Fixed-priority listeners by registration serial; scene-graph ones by node, each node's in
    // the order added.
    std::map<unsigned long long, EventListener*> fixedListeners_;
    std::unordered_map<const Node*, std::vector<EventListener*>> sceneGraphListeners_;
    std::vector<QueuedEvent> queue_;
    std::map<int, FingerDown> fingers_;  // by touch id
    unsigned long long nextRegistrationSerial_ = 1;
    bool enabled_ = true;
    bool dispatching_ = false;
};

}  // namespace engine
