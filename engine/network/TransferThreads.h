#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::network {

// The threads that run HTTP transfers. A job starts at once on a thread of its own: an idle
// thread left by an earlier job, or a new one when every thread is busy, so jobs never wait for
// each other; keeping threads saves making one per request. Destroying the pool waits for the
// jobs that run and joins every thread. Main thread only, but for the jobs themselves.
//
// A job waits in a queue for the thread called for it, and a thread that ends its job meanwhile
// takes it first. Each idle thread waits on a condition of its own and is woken by name, so that
// waking one never waits for other threads that are still waking up.
class TransferThreads {
public:
    TransferThreads() = default;
    ~TransferThreads();
    TransferThreads(const TransferThreads&) = delete;
    TransferThreads& operator=(const TransferThreads&) = delete;

    // False when no thread could be started for the job; it is then dropped.
    bool run(std::function<void()> job);

private:
    struct Worker {
        std::condition_variable wake;  // waited on by this worker's thread alone
        bool called = false;           // woken for a job (which another thread may take first)
        std::thread thread;
    };

    void serve(Worker& worker);

    std::mutex mutex_;
    std::deque<std::function<void()>> jobs_;
    std::vector<Worker*> idle_;
    std::vector<std::unique_ptr<Worker>> workers_;
    bool stopping_ = false;
};

}  // namespace engine::network
