/*
 * Drives a retained inner action along a reshaped curve, passing start and stop on so that both
 * actions share one target.
 */
#include "engine/actions/ActionEase.h"

#include "engine/base/EngineLog.h"

namespace engine {

ActionEase::~ActionEase() {
    // Null when initWithAction refused a null action, which then took no reference.
    if (inner_ != nullptr) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        log::warn("Ease: no action to ease");
        return false;
    }
    inner_ = action;
    inner_->retain();
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // Without a target the inner action is left alone.
    if (getTarget() != nullptr) inner_->update(ease(t));
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

}  // namespace engine
