#pragma once

#include "engine/core/Node.h"

namespace engine {

class Event;
class Touch;

// A window-sized node whose position is its lower-left corner. It has touch handlers for a
// subclass's own listener to call, but registers no listener itself: setTouchEnabled only
// stores the flag.
class Layer : public Node {
public:
    static Layer* create();

    Layer();
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    virtual void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

private:
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
};

}  // namespace engine
