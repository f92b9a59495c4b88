#pragma once

#include <functional>

#include "engine/core/EventListener.h"

namespace engine {

class Event;
class Touch;

// Receives touches one at a time. onTouchBegan is required: returning true claims the touch,
// and only claimers receive its moves, end or cancellation. A claimer that swallows keeps the
// began from every listener behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool isComplete() const override { return static_cast<bool>(onTouchBegan); }

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    bool swallowTouches_ = false;
};

}  // namespace engine
