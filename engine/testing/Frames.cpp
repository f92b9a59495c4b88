/*
 * Advances the engine from test code, one manual-clock frame at a time. The loops all go through
 * step() and differ in what ends them: a frame count, simulated seconds, or a predicate with a
 * limit in simulated or real time.
 */
#include "engine/testing/Frames.h"

#include <algorithm>
#include <chrono>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/platform/ManualClock.h"

namespace engine::testing {
namespace {

// Absorbs rounding between summed frame times and the requested duration, which could otherwise
// cost an extra frame.
constexpr double kTolerance = 1e-6;

}  // namespace

void step(float dt) { ManualClock().step(dt); }

void runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) step(dt);
}

void runFor(float seconds) {
    // runFor(0.04f) runs three frames, 0.05 s in all; zero or less runs none.
    for (double elapsed = 0; elapsed + kTolerance < seconds; elapsed += kFrameTime) step(kFrameTime);
}

bool runUntil(const std::function<bool()>& pred, float simSeconds) {
    auto& queue = MainThreadQueue::getInstance();
    for (double elapsed = 0;; elapsed += kFrameTime) {
        if (pred()) return true;
        // Tested after pred(), so the state left by the last frame still counts.
        if (elapsed + kTolerance >= simSeconds) return false;
        if (queue.empty()) queue.waitForWork(std::chrono::milliseconds(1));
        step(kFrameTime);
    }
}

bool pumpUntil(const std::function<bool()>& pred, float realSeconds) {
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                              std::chrono::duration<double>(realSeconds));
    auto& queue = MainThreadQueue::getInstance();
    while (!pred()) {
        const auto now = Steady::now();
        if (now >= deadline) return false;
        if (queue.empty()) {
            // The 10 ms cap has pred() tested again even when nothing is posted.
            const auto wait = std::min<Steady::duration>(deadline - now, std::chrono::milliseconds(10));
            queue.waitForWork(std::chrono::duration_cast<std::chrono::microseconds>(wait));
        }
        step(0.0f);
    }
    return true;
}

void drainPool() { AutoreleasePool::current().drain(); }

}  // namespace engine::testing
