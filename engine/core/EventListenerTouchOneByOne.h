#pragma once

#include <functional>
#include <vector>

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

    // Touch ids this listener has claimed and whose end has not come yet.
    bool hasClaimed(int touchId) const;
    void claim(int touchId);
    void forgetClaim(int touchId);

    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}

private:
    bool swallowTouches_ = false;
    std::vector<int> claimedTouches_;
};

}  // namespace engine
