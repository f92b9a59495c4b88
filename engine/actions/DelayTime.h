#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits its duration and does nothing else.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

}  // namespace engine
