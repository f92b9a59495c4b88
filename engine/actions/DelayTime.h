#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits its duration and does nothing else.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);
    bool init(double duration) { return initWithDuration(duration); }
};

}  // namespace engine
