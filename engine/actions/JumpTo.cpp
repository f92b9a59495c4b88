/*
 * Turns an absolute end position into an offset at the start, so that JumpBy can do the hops.
 */
#include "engine/actions/JumpTo.h"

#include "engine/base/Create.h"

namespace engine {

JumpTo* JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
    return engine::create<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(double duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Needs the start position recorded by the base call: from (10, 0) to (50, 20) the offset is
    // (40, 20).
    setDelta(end_ - getStartPosition());
}

}  // namespace engine
