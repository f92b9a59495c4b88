#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns its target by an angle (degrees, clockwise) from where it starts.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float degrees);
    bool init(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float turn_ = 0;
    float start_ = 0;
};

}  // namespace engine
