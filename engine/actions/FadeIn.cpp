#include "engine/actions/FadeIn.h"

#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration) { return engine::create<FadeIn>(duration); }

}  // namespace engine
