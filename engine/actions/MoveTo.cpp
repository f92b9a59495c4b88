/*
 * Turns an absolute end position into an offset for MoveBy once the start position is known.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Create.h"

namespace engine {

MoveTo* MoveTo::create(double duration, const Vec2& position) { return engine::create<MoveTo>(duration, position); }

bool MoveTo::init(double duration, const Vec2& position) {
    end_ = position;
    // The zero offset only holds the place until startWithTarget sets the real one.
    return MoveBy::init(duration, Vec2::ZERO);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    setDelta(end_ - getStartPosition());
}

}  // namespace engine
