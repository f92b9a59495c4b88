/*
 * Plays a list of actions in order against one count of elapsed seconds. currentStart_ holds the
 * summed durations of the children already finished, so subtracting it from the elapsed time gives
 * the current child's own time. An advance starts, drives and stops as many children as that time
 * covers, and startWithTarget rewinds the position for a new run.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return engine::create<Sequence>(actions);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        // Balanced by the release in the destructor.
        action->retain();
        actions_.push_back(action);
        duration += action->getDuration();
    }
    setDuration(duration);
    return true;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStart_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) { advanceTo(double(t) * getDuration()); }

void Sequence::advanceTo(double elapsed) {
    Node* target = getTarget();
    // A child may stop this sequence (its target's actions stopped, the target removed): every
    // call into a child is followed by that check.
    auto stopped = [this] { return getTarget() == nullptr; };
    const bool finishing = reachesTheEnd(elapsed);
    while (!stopped() && current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_];
        if (!currentStarted_) {
            currentStarted_ = true;
            child->startWithTarget(target);
            if (stopped()) return;
        }
        const double duration = child->getDuration();
        // With children of 1 and 2 seconds, elapsed 1.5 finishes the first and puts the second at
        // 0.5.
        const double local = elapsed - currentStart_;
        if (!finishing && local + kDueTolerance < duration) {
            child->advanceTo(std::max(local, 0.0));
            return;
        }
        child->advanceTo(duration);
        if (stopped()) return;
        // Cleared before the child's stop, so that a nested stop() of this sequence does not stop
        // the child again.
        currentStarted_ = false;
        child->stop();
        currentStart_ += duration;
        ++current_;
    }
}

// Passes the stop on only to a child that has started and not finished; earlier ones were stopped
// as they ended.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
