/*
 * Plays one inner action a set number of times against a single count of elapsed seconds. Each
 * advance starts the inner action if needed and brings it to its local time; when a run is
 * complete it stops the action and goes on to the next, so one long tick can finish several runs.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return engine::create<Repeat>(action, times); }

Repeat::~Repeat() {
    if (inner_ != nullptr) inner_->release();
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        log::warn("Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    inner_->retain();
    times_ = times;
    setDuration(action->getDuration() * times);
    return true;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::update(float t) { advanceTo(double(t) * getDuration()); }

void Repeat::advanceTo(double elapsed) {
    Node* target = getTarget();
    auto stopped = [this] { return getTarget() == nullptr; };
    const double duration = inner_->getDuration();
    const bool finishing = reachesTheEnd(elapsed);
    while (!stopped() && completed_ < times_) {
        if (!innerStarted_) {
            // Set before the call, so that a stop() made from inside the start still reaches the
            // inner action.
            innerStarted_ = true;
            inner_->startWithTarget(target);
            if (stopped()) return;
        }
        // With an inner duration of 2, elapsed 5 completes two runs and puts the third at 1.
        const double local = elapsed - duration * completed_;
        if (!finishing && local + kDueTolerance < duration) {
            inner_->advanceTo(std::max(local, 0.0));
            return;
        }
        inner_->advanceTo(duration);
        if (stopped()) return;
        // Cleared before the inner stop, so that a nested stop() does not stop the inner action
        // twice.
        innerStarted_ = false;
        inner_->stop();
        ++completed_;
    }
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
