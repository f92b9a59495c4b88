#pragma once

#include <condition_variable>
#include <cstddef>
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
//
// A job returns its hand-back (for a transfer, posting the answer to the main thread), which its
// thread runs once it counts as free again: a job sent in answer to it, as the next request of a
// chain is, then goes to that same thread, which takes it before it sleeps, instead of waking
// another thread or making one. A thread woken (or made) elsewhere lands on whatever processor
// the scheduler finds, on a busy machine often one that another thread holds, and waits there for
// a scheduler slice (milliseconds) before its transfer starts.
class TransferThreads {
public:
    using HandBack = std::function<void()>;  // empty: nothing to hand back
    using Job = std::function<HandBack()>;

    TransferThreads() = default;
    ~TransferThreads();
    TransferThreads(const TransferThreads&) = delete;
    TransferThreads& operator=(const TransferThreads&) = delete;

    // False when no thread could be started for the job; it is then dropped.
    bool run(Job job);

private:
    struct Worker {
        std::condition_variable wake;  // waited on by this worker's thread alone
        bool called = false;           // woken for a job (which another thread may take first)
        std::thread thread;
    };

    void serve(Worker& worker);
    void runFirstJob(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::deque<Job> jobs_;
    // Threads that will look at the queue before they sleep: called or new ones not yet there,
    // and ones running their job's hand-back. A queued job beyond their number calls another.
    std::size_t comingToTheQueue_ = 0;
    std::vector<Worker*> idle_;
    std::vector<std::unique_ptr<Worker>> workers_;
    bool stopping_ = false;
};

}  // namespace engine::network
