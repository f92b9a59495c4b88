#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger on the screen. World (GL) locations have y up; view locations are frame pixels
// with y down. The dispatcher keeps one Touch per finger from its began to its end.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }

    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    Vec2 getLocationInView() const { return locationInView_; }
    Vec2 getPreviousLocationInView() const { return previousLocationInView_; }
    Vec2 getStartLocationInView() const { return startLocationInView_; }

    // Starts the touch: location, previous and start are all this point.
    void begin(int id, const Vec2& viewPoint, const Vec2& worldPoint);
    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& viewPoint, const Vec2& worldPoint);

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
    Vec2 locationInView_;
    Vec2 previousLocationInView_;
    Vec2 startLocationInView_;
};

}  // namespace engine
