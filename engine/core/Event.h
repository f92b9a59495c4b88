#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// One touch or key event as a listener sees it. The dispatcher sets the current target (the
// node of the listener being called, null for a fixed-priority listener) before each call.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    Node* getCurrentTarget() const { return currentTarget_; }
    // No later listener receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
    bool stopped_ = false;
};

}  // namespace engine
