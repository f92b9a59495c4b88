#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the touch and keyboard listeners. A listener is registered once, either tied to a
// node (scene-graph priority) or with a fixed priority. The dispatcher owns the registration
// state; the game only switches a listener on and off.
//
// An event visits every registered listener, in an order that is not the order they were
// allocated in, so each listener costs the dispatch a load from memory on a large screen. What
// that visit reads (the state below and a subclass's first callback) fits one cache line: the
// state takes the 20 bytes after the reference count, and the object starts on a line.
class alignas(64) EventListener : public Ref {
public:
    enum class Type : unsigned char { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return type_; }

    // A disabled listener receives nothing, not even the end of a touch it claimed earlier.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Paused while its node is not running.
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // The node it is tied to; null for a fixed-priority listener.
    Node* getSceneGraphNode() const { return node_; }
    // 0 for a scene-graph listener.
    int getFixedPriority() const { return fixedPriority_; }

    // False while a callback the listener cannot work without is missing. Registering an
    // incomplete listener logs an error; it is registered anyway so that the callback may be set
    // later, and it receives nothing until then.
    virtual bool isComplete() const = 0;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Counts the registrations, so that a listener unregistered and registered again while an
    // event is delivered waits for the next event. Only compared for equality, so it may wrap.
    unsigned registrations_ = 0;
};

}  // namespace engine
