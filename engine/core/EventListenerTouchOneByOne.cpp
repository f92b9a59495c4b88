#include "engine/core/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return engine::create<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimedTouches_.begin(), claimedTouches_.end(), touchId) != claimedTouches_.end();
}

void EventListenerTouchOneByOne::claim(int touchId) {
    if (!hasClaimed(touchId)) claimedTouches_.push_back(touchId);
}

void EventListenerTouchOneByOne::forgetClaim(int touchId) {
    std::erase(claimedTouches_, touchId);
}

}  // namespace engine
