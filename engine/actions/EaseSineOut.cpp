/*
 * Eases along a sine from 0 to a quarter turn: t = 1/3 already gives about 0.5.
 */
#include "engine/actions/EaseSineOut.h"

#include <cmath>

#include "engine/base/Create.h"

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return engine::create<EaseSineOut>(action); }

float EaseSineOut::ease(float t) const { return std::sin(t * 3.14159265358979f / 2); }

}  // namespace engine
