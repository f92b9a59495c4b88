/*
 * Runs its children side by side, all timed from the same start. An advance walks the list in
 * order, starting those that wait, bringing the running ones to the elapsed time, and finishing
 * and stopping those whose duration is reached. The state kept for each child lets later advances
 * skip the finished ones.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) { return engine::create<Spawn>(actions); }

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    double duration = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) continue;
        action->retain();
        actions_.push_back(action);
        // The longest child sets the length: durations of 1, 3 and 2 give 3.
        duration = std::max(duration, action->getDuration());
    }
    setDuration(duration);
    states_.assign(actions_.size(), ChildState::WAITING);
    return true;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Puts finished children back to waiting, so that the same instance can run again.
    states_.assign(actions_.size(), ChildState::WAITING);
}

void Spawn::update(float t) { advanceTo(double(t) * getDuration()); }

void Spawn::advanceTo(double elapsed) {
    Node* target = getTarget();
    auto stopped = [this] { return getTarget() == nullptr; };
    const bool finishing = reachesTheEnd(elapsed);
    for (std::size_t i = 0; i < actions_.size() && !stopped(); ++i) {
        FiniteTimeAction* child = actions_[i];
        if (states_[i] == ChildState::FINISHED) continue;
        if (states_[i] == ChildState::WAITING) {
            states_[i] = ChildState::RUNNING;
            child->startWithTarget(target);
            if (stopped()) return;
        }
        const double duration = child->getDuration();
        // At elapsed 1.5 a child of 1 second is finished, while one of 3 seconds is brought to
        // 1.5.
        if (!finishing && elapsed + kDueTolerance < duration) {
            child->advanceTo(std::max(elapsed, 0.0));
            continue;
        }
        child->advanceTo(duration);
        if (stopped()) return;
        // Marked before the child's stop, so that a nested stop() of this spawn passes over it.
        states_[i] = ChildState::FINISHED;
        child->stop();
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        // Waiting children have not been started in this run, so they get no stop.
        if (states_[i] == ChildState::RUNNING) {
            states_[i] = ChildState::FINISHED;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

}  // namespace engine
