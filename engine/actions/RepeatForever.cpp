/*
 * Loops one inner action without end. Each step adds the frame time, completes every run that has
 * come due, restarting the inner action after each, and then brings the current run to the time
 * that remains.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return engine::create<RepeatForever>(action); }

RepeatForever::~RepeatForever() {
    if (inner_ != nullptr) inner_->release();
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (action == nullptr) {
        log::warn("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    inner_->retain();
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerElapsed_ = 0;
    innerStarted_ = true;
    inner_->startWithTarget(target);
}

// Stops the inner action and starts it again on the same target. If the stop cost this action its
// target, the inner action stays marked as not started, and stop() then leaves it alone.
void RepeatForever::restartInner() {
    innerStarted_ = false;
    inner_->stop();
    if (getTarget() == nullptr) return;
    innerStarted_ = true;
    inner_->startWithTarget(getTarget());
}

void RepeatForever::step(float dt) {
    auto stopped = [this] { return getTarget() == nullptr; };
    // Unlike in FiniteTimeAction::step, the first dt after a start counts in full.
    innerElapsed_ += std::max(0.0f, dt);
    const double duration = inner_->getDuration();
    if (duration <= FiniteTimeAction::kDueTolerance) {
        // A run that takes no time runs once per frame rather than without end.
        inner_->advanceTo(duration);
        if (!stopped()) restartInner();
        innerElapsed_ = 0;
        return;
    }
    while (innerElapsed_ + FiniteTimeAction::kDueTolerance >= duration) {
        inner_->advanceTo(duration);
        if (stopped()) return;
        restartInner();
        if (stopped()) return;
        // Elapsed 2.5 with a duration of 1 completes two runs and leaves 0.5. The lower bound
        // matters when a run ended within the tolerance, slightly before its duration.
        innerElapsed_ = std::max(0.0, innerElapsed_ - duration);
    }
    inner_->advanceTo(innerElapsed_);
}

void RepeatForever::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    Action::stop();
}

}  // namespace engine
