#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades its target in, from its opacity at the start to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 255); }
};

}  // namespace engine
