#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that takes time, from 0 at its start to its duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double duration);

protected:
    ActionInterval() = default;
};

}  // namespace engine
