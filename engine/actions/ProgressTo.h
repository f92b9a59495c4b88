#pragma once

#include "engine/actions/ProgressFromTo.h"

namespace engine {

// Moves a progress target's percentage linearly from its value at the start to the given one.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(double duration, float toPercentage);
    bool init(double duration, float toPercentage) { return ProgressFromTo::init(duration, 0, toPercentage); }

    void startWithTarget(Node* target) override;
};

}  // namespace engine
