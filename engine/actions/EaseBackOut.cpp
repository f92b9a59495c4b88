/*
 * Eases with a cubic that passes 1 before the end.
 */
#include "engine/actions/EaseBackOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return engine::create<EaseBackOut>(action); }

float EaseBackOut::ease(float t) const {
    constexpr float overshoot = 1.70158f;
    const float shifted = t - 1;
    // Gives 0 at t = 0, about 1.088 at 0.5 and 1 at 1.
    return shifted * shifted * ((overshoot + 1) * shifted + overshoot) + 1;
}

}  // namespace engine
