#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// A zero-duration action: its work happens in update(1.0f), once, when it is reached.
class ActionInstant : public FiniteTimeAction {
protected:
    ActionInstant() = default;
};

}  // namespace engine
