/*
 * Builds a fade whose end opacity is fixed at 0; FadeTo does the stepping.
 */
#include "engine/actions/FadeOut.h"

#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(double duration) { return engine::create<FadeOut>(duration); }

}  // namespace engine
