#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades its target out, from its opacity at the start to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 0); }
};

}  // namespace engine
