#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades its target out, from its opacity at the start to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

}  // namespace engine
