/*
 * Keeps a touch's world and view points in step.
 */
#include "engine/core/Touch.h"

namespace engine {

void Touch::begin(int id, const Vec2& viewPoint, const Vec2& worldPoint) {
    id_ = id;
    location_ = previousLocation_ = startLocation_ = worldPoint;
    locationInView_ = previousLocationInView_ = startLocationInView_ = viewPoint;
}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& worldPoint) {
    // Saved before the overwrite, so moving from x 10 to 13 gives getDelta() an x of 3.
    previousLocation_ = location_;
    previousLocationInView_ = locationInView_;
    location_ = worldPoint;
    locationInView_ = viewPoint;
}

}  // namespace engine
