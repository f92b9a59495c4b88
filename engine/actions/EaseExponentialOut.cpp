/*
 * Eases by exponential decay.
 */
#include "engine/actions/EaseExponentialOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) { return engine::create<EaseExponentialOut>(action); }

// The formula reaches only about 0.999 at t = 1, so the end is set to exactly 1.
float EaseExponentialOut::ease(float t) const { return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10 * t); }

}  // namespace engine
