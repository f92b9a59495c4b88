#pragma once

#include <functional>

// Frame driving for tests, on the manual frame clock.
namespace engine::testing {

inline constexpr float kFrameTime = 1.0f / 60;

void step(float dt = kFrameTime);
void runFrames(int frames, float dt = kFrameTime);
// Frames of 1/60 s until at least `seconds` of frame time have passed.
void runFor(float seconds);
// Steps frames of 1/60 s until pred() holds or simSeconds of frame time have passed. Before a
// step with an empty main queue it waits up to 1 ms of real time for posted work.
bool runUntil(const std::function<bool()>& pred, float simSeconds);
// Frames of dt = 0 until pred() holds, waiting on the main queue in between; false after
// realSeconds of real time. For answers from network threads.
bool pumpUntil(const std::function<bool()>& pred, float realSeconds);

// Drains the autorelease pool now.
void drainPool();

}  // namespace engine::testing
