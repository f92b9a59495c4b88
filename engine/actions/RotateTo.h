#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns its target to an angle (degrees, clockwise), the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees);
    bool init(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

}  // namespace engine
