#pragma once

#include <chrono>
#include <functional>

namespace engine {

// Drives frames in real time (desktop host): dt is the steady-clock time since the previous
// frame, and each frame sleeps until the Director's animation interval has passed.
class RealClock {
public:
    // One frame; the first one has dt = 0.
    void runFrame();
    // Frames until keepRunning() returns false (checked before each frame).
    void run(const std::function<bool()>& keepRunning);

private:
    using Steady = std::chrono::steady_clock;

    bool started_ = false;
    Steady::time_point previousFrame_;
};

}  // namespace engine
