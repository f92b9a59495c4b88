#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the touch and keyboard listeners. A listener is registered once, either tied to a
// node (scene-graph priority) or with a fixed priority. The dispatcher owns the registration
// state; the game only switches a listener on and off.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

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
    // Stamped at registration, so that a listener registered during a dispatch waits for the
    // next event.
    unsigned long long registrationSerial_ = 0;
};

}  // namespace engine
