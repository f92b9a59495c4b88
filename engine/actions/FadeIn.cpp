/*
 * Builds a fade whose end opacity is fixed at 255; FadeTo does the stepping.
 */
#include "engine/actions/FadeIn.h"

#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(double duration) { return engine::create<FadeIn>(duration); }

}  // namespace engine
