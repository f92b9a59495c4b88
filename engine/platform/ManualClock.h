#pragma once

namespace engine {

// Drives frames by hand (tests): each step is one Director::mainLoop(dt).
class ManualClock {
public:
    static constexpr float kDefaultStep = 1.0f / 60;

    void step(float dt = kDefaultStep);
    double getElapsed() const { return elapsed_; }

private:
    double elapsed_ = 0;
};

}  // namespace engine
