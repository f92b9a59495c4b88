/*
 * Collects closures from any thread in a locked deque and runs them in batches on the thread that
 * calls runPending(). post() also wakes a thread blocked in waitForWork().
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    // Never destroyed: a network or transfer thread still running while the process exits may
    // post after the static destructors have run.
    static MainThreadQueue* const queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> closure) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closures_.push_back(std::move(closure));
    }
    // Notified after unlocking, so the woken thread need not wait for the mutex.
    queued_.notify_all();
}

std::size_t MainThreadQueue::runPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taken out in one swap and run unlocked, so a closure may call post() without deadlock.
        batch.swap(closures_);
    }
    for (auto& closure : batch) closure();
    return batch.size();
}

bool MainThreadQueue::waitForWork(std::chrono::microseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition is tested before sleeping, so work already queued returns at once, and a
    // spurious wake-up keeps waiting.
    return queued_.wait_for(lock, timeout, [this] { return !closures_.empty(); });
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closures_.empty();
}

void MainThreadQueue::clear() {
    // Declared outside the locked block, so the closures are destroyed after the mutex is free and
    // their destructors may post.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(closures_);
    }
}

}  // namespace engine
