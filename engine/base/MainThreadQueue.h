#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Closures that other threads hand to the main thread; run in step 2 of each frame.
// Thread-safe: post() from any thread; the rest from the main thread.
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    void post(std::function<void()> closure);
    // Runs the closures posted before the call began, in posting order; later ones wait.
    // Returns how many ran.
    std::size_t runPending();
    // Waits until a closure is queued or the time-out passes; true when one is queued.
    bool waitForWork(std::chrono::microseconds timeout);
    bool empty() const;
    // Drops every queued closure without running it.
    void clear();

private:
    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::function<void()>> closures_;
};

inline void runOnMainThread(std::function<void()> closure) {
    MainThreadQueue::getInstance().post(std::move(closure));
}

}  // namespace engine
