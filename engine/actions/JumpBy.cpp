#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

JumpBy* JumpBy::create(double duration, const Vec2& delta, float height, int jumps) {
    return engine::create<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(double duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps > 0 ? jumps : 1;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) start_ = target->getPosition();
}

void JumpBy::update(float t) {
    Node* target = getTarget();
    if (target == nullptr) return;
    // Each hop is a parabola over its share of the time; at t = 1 every hop has landed.
    const float hop = t >= 1.0f ? 0.0f : std::fmod(t * jumps_, 1.0f);
    const float lift = height_ * 4 * hop * (1 - hop);
    target->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}

}  // namespace engine
