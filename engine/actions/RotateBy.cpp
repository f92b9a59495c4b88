/*
 * Adds a signed angle linearly to the rotation the target had at the start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

RotateBy* RotateBy::create(double duration, float degrees) { return engine::create<RotateBy>(duration, degrees); }

bool RotateBy::init(double duration, float degrees) {
    turn_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced to one turn: 720 degrees from 90 ends at 810, after two full turns.
    if (Node* target = getTarget()) target->setRotation(start_ + turn_ * t);
}

}  // namespace engine
