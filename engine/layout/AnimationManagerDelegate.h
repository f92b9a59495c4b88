#pragma once

#include <string>

namespace engine {

// Told when a layout timeline completes (not when it is interrupted or stopped).
class AnimationManagerDelegate {
public:
    virtual ~AnimationManagerDelegate() = default;

    virtual void completedAnimationSequenceNamed(const std::string& name) = 0;
};

}  // namespace engine
