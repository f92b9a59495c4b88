#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return engine::create<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target != nullptr) start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (Node* target = getTarget()) {
        const Vec2 position = start_ + delta_ * t;
        target->setPosition(position.x, position.y);
    }
}

}  // namespace engine
