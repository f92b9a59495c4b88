/*
 * Chooses a turn of at most 180 degrees either way at the start, then applies it linearly.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

RotateTo* RotateTo::create(double duration, float degrees) { return engine::create<RotateTo>(duration, degrees); }

bool RotateTo::init(double duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target == nullptr) return;
    start_ = std::fmod(target->getRotation(), 360.0f);
    turn_ = end_ - start_;
    // The remainder keeps its sign and lies between -360 and 360, so one correction is enough:
    // from 350 to 10, -340 becomes 20 and the rotation ends at 370.
    turn_ = std::fmod(turn_, 360.0f);
    if (turn_ > 180) turn_ -= 360;
    if (turn_ < -180) turn_ += 360;
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) target->setRotation(start_ + turn_ * t);
}

}  // namespace engine
