/*
 * Eases with two mirrored power curves that meet at 0.5.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return engine::create<EaseInOut>(action, rate); }

float EaseInOut::ease(float t) const {
    const float doubled = t * 2;
    if (doubled < 1) return 0.5f * std::pow(doubled, rate_);
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2 - doubled, rate_);
}

}  // namespace engine
