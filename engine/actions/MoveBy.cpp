/*
 * Moves the target along a line, carrying along position changes made by others between updates.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(double duration, const Vec2& delta) { return engine::create<MoveBy>(duration, delta); }

bool MoveBy::init(double duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both are set, so the first update sees no outside shift.
    if (target != nullptr) start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (Node* target = getTarget()) {
        // If the target was left at x = 30 and is now at 130, the start moves by 100 and so does
        // the rest of the path.
        start_ = start_ + (target->getPosition() - previous_);
        previous_ = start_ + delta_ * t;
        target->setPosition(previous_.x, previous_.y);
    }
}

}  // namespace engine
