#pragma once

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
// each other; keeping threads saves making one per request. Destroying the pool waits for the
// jobs that run and joins every thread. Main thread only, but for the jobs themselves.
class TransferThreads {
public:
    TransferThreads() = default;
    ~TransferThreads();
    TransferThreads(const TransferThreads&) = delete;
    TransferThreads& operator=(const TransferThreads&) = delete;

    // False when no thread could be started for the job; it is then dropped.
    bool run(std::function<void()> job);

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine::network
