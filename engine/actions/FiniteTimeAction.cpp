/*
 * Adds up frame times into elapsed seconds and turns those into the 0 to 1 ratio that update
 * receives.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <algorithm>

namespace engine {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void FiniteTimeAction::step(float dt) {
    // The first step after a start counts as time 0 whatever dt is; later, a negative dt adds
    // nothing.
    elapsed_ = stepped_ ? elapsed_ + std::max(0.0, double(dt)) : 0.0;
    stepped_ = true;
    advanceTo(reachesTheEnd(elapsed_) ? duration_ : elapsed_);
}

bool FiniteTimeAction::isDone() const { return stepped_ && reachesTheEnd(elapsed_); }

void FiniteTimeAction::advanceTo(double elapsed) {
    // Keeps the division below from seeing a zero duration.
    if (duration_ <= 0) {
        update(1.0f);
        return;
    }
    update(static_cast<float>(std::clamp(elapsed / duration_, 0.0, 1.0)));
}

}  // namespace engine
