/*
 * Eases by a power of progress: with rate 2, t = 0.5 gives 0.25.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return engine::create<EaseIn>(action, rate); }

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

}  // namespace engine
