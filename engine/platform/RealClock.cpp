/*
 * Runs Director frames spaced by the animation interval. The wait is measured from the frame's
 * start, so the frame's own work counts towards it; a frame that overruns is not followed by a
 * sleep, and its length shows in the next dt.
 */
#include "engine/platform/RealClock.h"

#include <thread>

#include "engine/core/Director.h"

namespace engine {

void RealClock::runFrame() {
    const Steady::time_point frameStart = Steady::now();
    const float dt = started_ ? std::chrono::duration<float>(frameStart - previousFrame_).count() : 0.0f;
    started_ = true;
    previousFrame_ = frameStart;

    Director* director = Director::getInstance();
    director->mainLoop(dt);

    const auto interval = std::chrono::duration<double>(director->getAnimationInterval());
    const auto due = frameStart + std::chrono::duration_cast<Steady::duration>(interval);
    std::this_thread::sleep_until(due);
}

void RealClock::run(const std::function<bool()>& keepRunning) {
    while (keepRunning()) runFrame();
}

}  // namespace engine
