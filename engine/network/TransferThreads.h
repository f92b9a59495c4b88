#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::network {

// The threads that run HTTP transfers. A job starts at once on a thread of its own: an idle
// thread left by an earlier job, or a new one when every thread is busy, so jobs never wait for
// each other; keeping threads saves making one per request. A thread that has finished a job
// watches for the next one for a short while before it sleeps: a request sent from the answer of
// the one before (the usual chain of requests) then starts without waking a sleeping thread,
// which costs tens of microseconds when its CPU has gone idle. Destroying the pool waits for the
// jobs that run and joins every thread. Main thread only, but for the jobs themselves.
class TransferThreads {
public:
    TransferThreads() = default;
    ~TransferThreads();
    TransferThreads(const TransferThreads&) = delete;
    TransferThreads& operator=(const TransferThreads&) = delete;

    // False when no thread could be started for the job; it is then dropped.
    bool run(std::function<void()> job);

    // How long a thread that finished a job watches for the next one before it sleeps.
    static constexpr std::chrono::microseconds kWatchForNextJob{100};

private:
    void serve();
    void watchForJob();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<std::size_t> queued_{0};  // jobs_.size(), for the watching threads
    std::size_t idle_ = 0;                // waiting for a job, watching or asleep
    std::size_t watching_ = 0;            // idle and not asleep: they need no wake-up
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::network
