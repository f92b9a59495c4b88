/*
 * Starts a percentage move from the value the target has at the start.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/actions/ProgressTarget.h"
#include "engine/base/Create.h"

namespace engine {

ProgressTo* ProgressTo::create(double duration, float toPercentage) {
    return engine::create<ProgressTo>(duration, toPercentage);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Replaces the 0 passed by init. It must follow the base call, which finds the progress
    // target.
    if (ProgressTarget* progress = getProgressTarget()) setFrom(progress->getPercentage());
}

}  // namespace engine
