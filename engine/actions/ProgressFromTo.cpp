/*
 * Blends linearly between two percentages and hands the result to the target through the
 * ProgressTarget interface, which is looked up once at the start.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/core/Node.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(double duration, float fromPercentage, float toPercentage) {
    return engine::create<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(double duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The cast gives null for a null target as well as for a node of another kind, so only the
    // second case is worth a warning.
    progressTarget_ = dynamic_cast<ProgressTarget*>(target);
    if (progressTarget_ == nullptr && target != nullptr) {
        log::warn("ProgressFromTo: the target has no percentage; nothing is changed");
    }
}

void ProgressFromTo::update(float t) {
    // Stopping does not clear progressTarget_, so getTarget() is asked too. From 20 to 80, t = 0.5
    // gives 50.
    if (progressTarget_ != nullptr && getTarget() != nullptr) progressTarget_->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace engine
