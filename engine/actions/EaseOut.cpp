/*
 * Eases by a root of progress.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return engine::create<EaseOut>(action, rate); }

// Rate 0 stays linear, avoiding a division by zero; rate 2 turns 0.25 into 0.5.
float EaseOut::ease(float t) const { return rate_ == 0 ? t : std::pow(t, 1.0f / rate_); }

}  // namespace engine
